// The topics of qvlist's help, a job each: what `qvlist /? TOPIC` prints
// around the switches the table gives that topic, and the overview's line
// for it. A new topic is a value here and a row in HelpTopics.cpp.
#pragma once

#include <string>

namespace qvlist {

// Overview: /? and /version, in no topic of their own.
enum class Topic { Overview, Select, Act, Controls, Elements, Keys, Watch, Rules, Record, Formats, Exit };

struct TopicDeclaration {
    Topic topic;
    const char* name;     // after /? ("act"); nullptr: the overview
    const char* summary;  // its line in the overview's list of topics
    // The command lines it is about, lines separated by \n: first in its
    // help, and what a refused switch of it shows; "": none.
    const char* forms;
    const char* before;  // its help between the forms and the switches
    const char* after;   // and after them
};

// The topics in the overview's order, the overview first.
const TopicDeclaration* TopicsBegin();
const TopicDeclaration* TopicsEnd();

const TopicDeclaration& TopicOf(Topic topic);

// The topic a name names (any letter case), or nullptr.
const TopicDeclaration* FindTopic(const std::wstring& name);

// "select, act, ...": every topic's name.
std::string TopicNames();

}  // namespace qvlist
