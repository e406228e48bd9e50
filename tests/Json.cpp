#include "Json.h"

#include <set>
#include <stdexcept>
#include <vector>

namespace test {

namespace {

// The library keeps the last of two equal names; a first pass refuses them.
class RepeatedNames : public nlohmann::json_sax<Json> {
public:
    std::string repeated;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        names_.emplace_back();
        return true;
    }
    bool key(string_t& name) override {
        if (names_.back().insert(name).second) return true;
        repeated = name;
        return false;
    }
    bool end_object() override {
        names_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        throw std::runtime_error(std::string("JSON: ") + e.what());
    }

private:
    std::vector<std::set<std::string>> names_;
};

}  // namespace

Json ParseJson(const std::string& text) {
    RepeatedNames check;
    if (!Json::sax_parse(text, &check)) throw std::runtime_error("JSON: name given twice: " + check.repeated);
    return Json::parse(text);
}

long long Integer(const Json& value) {
    if (!value.is_number_integer()) throw std::runtime_error("JSON: not a whole number: " + value.dump());
    return value.get<long long>();
}

}  // namespace test
