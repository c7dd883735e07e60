// JSON values: a small owning tree, a reader of zero-terminated text and a
// compact writer. Any thread may use its own values; `parse` hands the caller
// a new tree.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace json {

class Value {
public:
    enum class Type { Null = 0, String = 1, Bool = 2, Number = 3, Array = 4, Object = 5 };
    using Array = std::vector<Value>;
    // Ordered by byte-wise key comparison, so keys are unique.
    using Object = std::map<std::string, Value>;

    Value() = default;
    explicit Value(bool value) : mType(Type::Bool), mBool(value) {}
    explicit Value(double value) : mType(Type::Number), mNumber(value) {}
    explicit Value(int value) : Value(static_cast<double>(value)) {}
    explicit Value(const char* text) : mType(Type::String), mString(text ? text : "") {}
    explicit Value(std::string text) : mType(Type::String), mString(std::move(text)) {}
    explicit Value(Array items) : mType(Type::Array), mArray(std::move(items)) {}
    explicit Value(Object members) : mType(Type::Object), mObject(std::move(members)) {}

    Type getType() const { return mType; }
    bool isNull() const { return mType == Type::Null; }
    bool isString() const { return mType == Type::String; }
    bool isBool() const { return mType == Type::Bool; }
    bool isNumber() const { return mType == Type::Number; }
    bool isArray() const { return mType == Type::Array; }
    bool isObject() const { return mType == Type::Object; }

    const std::string& getString() const { return mString; }
    bool getBool() const { return mBool; }
    double getNumber() const { return mNumber; }
    const Array& getArray() const { return mArray; }
    Array& getArray() { return mArray; }
    const Object& getObject() const { return mObject; }
    Object& getObject() { return mObject; }

    // Compact text: no whitespace, numbers with 15 significant digits, a number
    // that is not finite written as null.
    std::string toString() const;

private:
    void write(std::string& out) const;

    Type mType = Type::Null;
    bool mBool = false;
    double mNumber = 0;
    std::string mString;
    Array mArray;
    Object mObject;
};

// Nesting deeper than this fails the parse.
constexpr unsigned kMaxDepth = 512;

// Null when the text is not one JSON value (surrounded only by whitespace).
std::unique_ptr<Value> parse(const char* text);
// "" for no value.
std::string toText(const Value* value);

} // namespace json
