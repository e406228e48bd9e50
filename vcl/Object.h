// The root of every framework object, and the type of an event handler.
#pragma once

#include <functional>

namespace vcl {

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace vcl
