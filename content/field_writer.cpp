/*
 * Turns plain field values into JSON, the counterpart of the readers. A value that a scene file
 * cannot hold is reported through WriteContext::Refuse, and the value writers still return some
 * JSON in its place, so the caller must look to the context, not the result, to learn of a
 * refusal. Vectors and colours go through WriteFloats, which writes each number as a single float.
 */
#include "content/field_writer.h"

#include <cmath>

#include "content/component_registry.h"
#include "content/messages.h"
#include "content/utf8.h"
#include "engine/decimal_number.h"
#include "engine/decimal_writer.h"

namespace qv {
namespace {

// The double with the fewest decimal digits that reads back as exactly `value`: 0.1f is written
// 0.1, not 0.100000001490116.
double ShortestDecimal(float value) {
    // Nine significant digits tell any two floats apart, so a finite value returns from inside the
    // loop. 16777216 needs eight: seven give 16777220, which is a different float.
    for (int digits = 1; digits <= 9; ++digits) {
        const double candidate = ReadDecimal(GeneralDecimal(static_cast<double>(value), digits).c_str(), nullptr);
        if (static_cast<float>(candidate) == value) return candidate;
    }
    return static_cast<double>(value);
}

Json WriteFloats(std::initializer_list<float> values, WriteContext& context) {
    Json out = Json::array();
    std::size_t i = 0;
    for (const float value : values) {
        // Puts the element's index in the place, so a NaN in the y of a Vec3 is refused at index
        // 1.
        PlaceStep step(context, i++);
        out.push_back(WriteScalar(value, context));
    }
    return out;
}

}  // namespace

std::string WriteContext::TypeNameOf(ComponentTypeKey type) const { return registry_.NameOf(type); }

Json WriteScalar(bool value, WriteContext&) { return value; }

Json WriteScalar(int value, WriteContext&) { return value; }

Json WriteScalar(float value, WriteContext& context) {
    // JSON has no form for infinity or NaN, so null fills the slot and an array keeps its length.
    if (!std::isfinite(value)) {
        context.Refuse("the value " + GeneralDecimal(static_cast<double>(value), 6) + " is not a finite number");
        return nullptr;
    }
    return ShortestDecimal(value);
}

Json WriteScalar(const std::string& value, WriteContext& context) {
    if (IsValidUtf8(value)) return value;
    context.Refuse("the text " + Quote(value) + " is not valid UTF-8");
    // The cleaned text can still be dumped; by default the JSON library throws on invalid UTF-8.
    return SanitizedUtf8(value);
}

Json WriteScalar(const Vec2& value, WriteContext& context) { return WriteFloats({value.x, value.y}, context); }

Json WriteScalar(const Vec3& value, WriteContext& context) {
    return WriteFloats({value.x, value.y, value.z}, context);
}

Json WriteScalar(const Color& value, WriteContext& context) {
    return WriteFloats({value.r, value.g, value.b, value.a}, context);
}

Json WriteEnumIndex(std::size_t index, std::span<const std::string_view> names, WriteContext& context) {
    // With three names, index 3 is already refused, and the bare number is returned.
    if (index < names.size()) return std::string(names[index]);
    context.Refuse("the value " + std::to_string(index) + " has no name (the names are " + JoinNames(names) + ")");
    return index;
}

Json WriteRefTarget(const Object& target, WriteContext& context) {
    if (auto path = context.PathOf(target)) return *path;
    context.Refuse("the reference leads to " + Quote(target.Path()) + ", which is not part of the scene being written");
    return nullptr;
}

// ReadRef finds the component again with GetComponent on the object at the path, so a reference to
// a second one would come back bound to the first.
void RefuseHiddenComponent(const std::string& typeName, WriteContext& context) {
    context.Refuse("the reference leads to a " + typeName + " that is not the first " + typeName +
                   " on its object, and a scene file can only name the first");
}

}  // namespace qv
