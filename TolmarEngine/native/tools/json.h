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

    Value() : mNumber(0) {}
    explicit Value(bool value) : mType(Type::Bool), mBool(value) {}
    explicit Value(double value) : mType(Type::Number), mNumber(value) {}
    explicit Value(int value) : Value(static_cast<double>(value)) {}
    explicit Value(const char* text) : Value(std::string(text ? text : "")) {}
    explicit Value(std::string text) : mType(Type::String), mString(new std::string(std::move(text))) {}
    explicit Value(Array items) : mType(Type::Array), mArray(new Array(std::move(items))) {}
    explicit Value(Object members) : mType(Type::Object), mObject(new Object(std::move(members))) {}
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value();

    Type getType() const { return mType; }
    bool isNull() const { return mType == Type::Null; }
    bool isString() const { return mType == Type::String; }
    bool isBool() const { return mType == Type::Bool; }
    bool isNumber() const { return mType == Type::Number; }
    bool isArray() const { return mType == Type::Array; }
    bool isObject() const { return mType == Type::Object; }

    // Each gives the type's empty or zero value for a value of another type.
    const std::string& getString() const;
    bool getBool() const { return mType == Type::Bool && mBool; }
    double getNumber() const { return mType == Type::Number ? mNumber : 0; }
    const Array& getArray() const;
    const Object& getObject() const;

    // Compact text: no whitespace, numbers with 15 significant digits, a number
    // that is not finite written as null.
    std::string toString() const;

private:
    void write(std::string& out) const;

    // A small value (type and one word), so trees of many values stay compact.
    Type mType = Type::Null;
    union {
        bool mBool;
        double mNumber;
        std::string* mString;
        Array* mArray;
        Object* mObject;
    };
};

// Nesting deeper than this fails the parse.
constexpr unsigned kMaxDepth = 512;

// Null when the text is not one JSON value (surrounded only by whitespace).
std::unique_ptr<Value> parse(const char* text);
// "" for no value.
std::string toText(const Value* value);

} // namespace json
