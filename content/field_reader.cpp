/*
 * Turns JSON values into plain C++ fields and refuses those of the wrong type or range. The
 * header's ReadField picks a ReadScalar overload or ReadEnumIndex by the field's type; each checks
 * the value first, reports a refusal through the ReadContext and then leaves its target unchanged.
 * Vectors and colours pass through a local float buffer. FieldReader gathers field names during
 * VisitFields and afterwards uses them to find a key that no field claimed.
 */
#include "content/field_reader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "content/component_registry.h"

namespace qv {
namespace {

// The number `json` holds as a double, or refused.
bool ReadNumber(const Json& json, double& value, ReadContext& context) {
    if (!json.is_number()) {
        context.Fail(Expected("a number", json));
        return false;
    }
    value = json.get<double>();
    return true;
}

bool ReadFloat(const Json& json, float& value, ReadContext& context) {
    double number = 0;
    if (!ReadNumber(json, number, context)) return false;
    // The range check must precede the cast: 1e39 is a fine double but lies beyond FLT_MAX (about
    // 3.4e38), and converting it to float would be undefined.
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(FLT_MAX)) {
        context.Fail("the number " + json.dump() + " is too large for a single-precision float");
        return false;
    }
    value = static_cast<float>(number);
    return true;
}

// A fixed-length array of floats: Vec2, Vec3, Color.
bool ReadFloats(const Json& json, std::span<float> values, const char* what, ReadContext& context) {
    if (!json.is_array() || json.size() != values.size()) {
        context.Fail(Expected(what, json));
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Adds the index to the place while this element is read, so a refusal points at the
        // element and not the whole array.
        PlaceStep step(context, i);
        if (!ReadFloat(json[i], values[i], context)) return false;
    }
    return true;
}

}  // namespace

std::string ReadContext::TypeNameOf(ComponentTypeKey type) const { return registry_.NameOf(type); }

void ReadScalar(const Json& json, bool& value, ReadContext& context) {
    if (!json.is_boolean()) return context.Fail(Expected("true or false", json));
    value = json.get<bool>();
}

void ReadScalar(const Json& json, int& value, ReadContext& context) {
    // Unsigned must be tested first, because is_number_integer is true for unsigned values too.
    // Read as int64_t, 18446744073709551615 would become -1 and pass the range check below.
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX))
            return context.Fail("the number " + json.dump() + " is too large for a 32-bit integer");
        value = static_cast<int>(number);
    } else if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX)
            return context.Fail("the number " + json.dump() + " is out of the range of a 32-bit integer");
        value = static_cast<int>(number);
    } else if (json.is_number_float()) {
        // A whole number written with a fraction or exponent (4.0, 1e2) is still that number.
        const double number = json.get<double>();
        // 4.5 stops here, while 4.0 goes on and becomes 4. An infinity equals its own trunc, so it
        // is the range check that keeps it from the cast.
        if (number != std::trunc(number)) return context.Fail(Expected("a whole number", json));
        if (number < INT_MIN || number > INT_MAX)
            return context.Fail("the number " + json.dump() + " is out of the range of a 32-bit integer");
        value = static_cast<int>(number);
    } else {
        context.Fail(Expected("a whole number", json));
    }
}

void ReadScalar(const Json& json, float& value, ReadContext& context) { ReadFloat(json, value, context); }

void ReadScalar(const Json& json, std::string& value, ReadContext& context) {
    if (!json.is_string()) return context.Fail(Expected("a string", json));
    value = json.get<std::string>();
}

void ReadScalar(const Json& json, Vec2& value, ReadContext& context) {
    float xy[2];
    // Assigned only once both numbers are read, so [1, "a"] does not leave a half-changed vector.
    if (ReadFloats(json, xy, "an array [x, y]", context)) value = {xy[0], xy[1]};
}

void ReadScalar(const Json& json, Vec3& value, ReadContext& context) {
    float xyz[3];
    if (ReadFloats(json, xyz, "an array [x, y, z]", context)) value = {xyz[0], xyz[1], xyz[2]};
}

void ReadScalar(const Json& json, Color& value, ReadContext& context) {
    float rgba[4];
    if (!ReadFloats(json, rgba, "an array [r, g, b, a]", context)) return;
    for (std::size_t i = 0; i < 4; ++i) {
        // Both ends are allowed. [1, 0.5, 2, 1] is refused with index 2 in the place, and the
        // message quotes the number from the JSON.
        if (rgba[i] < 0 || rgba[i] > 1) {
            PlaceStep step(context, i);
            return context.Fail("colour channels run from 0 to 1, found " + json[i].dump());
        }
    }
    value = {rgba[0], rgba[1], rgba[2], rgba[3]};
}

bool ReadEnumIndex(const Json& json, std::span<const std::string_view> names, std::size_t& index, ReadContext& context) {
    if (!json.is_string()) {
        context.Fail(Expected("one of the names " + JoinNames(names), json));
        return false;
    }
    const auto& name = json.get_ref<const std::string&>();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) {
        context.Fail("unknown name " + Quote(name) + DidYouMean(name, names) + "; expected one of " + JoinNames(names));
        return false;
    }
    // The position in names is the result, and ReadField casts it straight to the enum, so the
    // names must follow the enumerators' values, counting from 0.
    index = static_cast<std::size_t>(it - names.begin());
    return true;
}

// Call this after VisitFields: names_ fills during that walk, and before it any key that is not
// reserved would count as unknown.
void FieldReader::RefuseUnknownKeys(std::initializer_list<std::string_view> reserved) {
    if (context_.failed()) return;
    const std::span<const std::string_view> more(reserved.begin(), reserved.size());
    if (const std::string* key = FirstUnknownKey(object_, names_, more)) {
        PlaceStep step(context_, *key);
        context_.Fail(UnknownKey(*key, names_, more));
    }
}

}  // namespace qv
