/*
 * Reads and writes a program's variable as text, whatever its type: a Variable keeps the address,
 * and std::visit picks the conversion for the type behind it. Set answers false, and leaves the
 * variable as it was, when the text does not suit the type.
 */
#include "common/platform/window.h"

namespace qvbc {
namespace {

struct Get {
    std::string operator()(const std::string* text) const { return text != nullptr ? *text : ""; }
    std::string operator()(const bool* on) const { return *on ? "1" : "0"; }
    std::string operator()(const long* number) const { return std::to_string(*number); }
    std::string operator()(const Amount* amount) const { return amount->text(); }
    std::string operator()(const Date* date) const { return date->shown(); }
};

struct Set {
    std::string_view text;

    bool operator()(std::string* variable) const {
        *variable = clip(text);
        return true;
    }
    bool operator()(bool* variable) const {
        // Blank text counts as "0" and switches off; anything but "0" or "1", such as "2", is
        // refused.
        const std::string bare = orElse(trim(text), "0");
        if (bare != "0" && bare != "1") return false;
        *variable = bare == "1";
        return true;
    }
    bool operator()(long* variable) const {
        const std::string bare = orElse(trim(text), "0");
        // The limit of 18 characters counts the minus sign: 17 digits after it still pass, 18 do
        // not.
        if (!isDigits(bare.substr(bare.starts_with('-') ? 1 : 0)) || bare.size() > 18) return false;
        *variable = toNumber(bare);
        return true;
    }
    template <typename Value>
    bool operator()(Value* variable) const {
        const std::optional<Value> value = Value::parse(text);
        if (value) *variable = *value;
        return value.has_value();
    }
};

}  // namespace

Variable::Variable(std::string name, std::string& text) : name_(std::move(name)), address_(&text) {}
Variable::Variable(std::string name, bool& on) : name_(std::move(name)), address_(&on) {}
Variable::Variable(std::string name, long& number) : name_(std::move(name)), address_(&number) {}
Variable::Variable(std::string name, Amount& amount) : name_(std::move(name)), address_(&amount) {}
Variable::Variable(std::string name, Date& date) : name_(std::move(name)), address_(&date) {}

// A switch that is off or a Number of 0 reads as "0" and is blank; a Text of "0" is not.
bool Variable::blank() const {
    const std::string value = get();
    return isBlank(value) || (type() != ValueType::Text && value == "0");
}

std::string Variable::get() const {
    return std::visit(Get{}, address_);
}

// The text is cut to capacity_ before it is converted, so Set judges only what is left.
bool Variable::set(std::string_view text) const {
    return bound() && std::visit(Set{left(text, capacity_)}, address_);
}

}  // namespace qvbc
