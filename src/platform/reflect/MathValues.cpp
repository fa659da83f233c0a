// How curves, colours, shapes and times are written in data. docs/data.md lists the forms.
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/TimeSpan.h"
#include "platform/reflect/Reflect.h"

namespace Platform {

REFLECT_ENUM(Curve::WrapMode, Clamp, Loop, PingPong);

namespace {

/// [time, value], [time, value, tangent] or [time, value, in, out].
CurveKey ReadKey(const DataNode& node) {
    const std::span<const DataNode> numbers = node.Items();
    // The lines below index the numbers freely, so they rely on Fail not returning.
    if (numbers.size() < 2 || numbers.size() > 4)
        node.Fail("a curve's key is [time, value], followed by one or two tangents or none");
    CurveKey key{numbers[0].AsFloat(), numbers[1].AsFloat()};
    if (numbers.size() > 2) {
        // With three numbers, back() is the same item as numbers[2], so a single tangent serves
        // both sides: [0, 1, 2] gives 2 and 2, while [0, 1, 2, 3] gives 2 in and 3 out.
        key.InTangent = numbers[2].AsFloat();
        key.OutTangent = numbers.back().AsFloat();
    }
    return key;
}

// Adds every key before smoothing any, so that SmoothTangents works on the complete curve. The
// times rise strictly, which keeps item i of the list and key i of the curve the same.
Curve ReadKeys(const DataNode& node) {
    const std::span<const DataNode> items = node.Items();
    Curve curve;
    for (const DataNode& item : items) {
        const CurveKey key = ReadKey(item);
        // The test for a finite time is needed because NaN compares false with everything and
        // would pass the test of order. Equal times fail too: 0, 1, 1 stops at the third key.
        if (!std::isfinite(key.Time) || (!curve.IsEmpty() && key.Time <= curve.EndTime()))
            item.Fail("the times of a curve's keys must rise");
        curve.AddKey(key);
    }
    for (int i = 0; i < std::ssize(items); ++i) {
        // A key of two numbers brought no tangents, so they are worked out here. Tangents that the
        // data gives are left as written.
        if (items[i].Items().size() == 2)
            curve.SmoothTangents(i);
    }
    return curve;
}

} // namespace

// A lone number is a constant curve, a list holds the keys, and a map adds the wrap mode. Each
// form replaces the whole curve, so a map without "wrap" gets the mode of a new curve, not the one
// that value had before.
void ReadValue(Curve& value, const DataNode& node, ReadContext& context) {
    if (node.IsScalar()) {
        value = Curve::Constant(node.AsFloat());
    } else if (node.IsMap()) {
        node.ExpectKeys({"keys", "wrap"});
        value = ReadKeys(node.At("keys"));
        if (const DataNode* wrap = node.Find("wrap"))
            ReadData(value.Wrap, *wrap, context);
    } else {
        value = ReadKeys(node);
    }
}

// Writes all four numbers of a key, so that smoothed tangents come back as they were instead of
// being worked out again. The map form is used only for a wrap mode other than Clamp.
DataNode WriteValue(const Curve& value) {
    DataNode keys = DataNode::List();
    for (const CurveKey& key : value.Keys())
        keys.Append(DataNode::List({key.Time, key.Value, key.InTangent, key.OutTangent}));
    return value.Wrap == Curve::WrapMode::Clamp ? keys
                                                : DataNode::Map({{"keys", keys}, {"wrap", WriteData(value.Wrap)}});
}

void ReadValue(Color& value, const DataNode& node, ReadContext&) {
    const std::optional<Color> parsed = node.IsScalar() ? Color::Parse(node.AsText()) : std::nullopt;
    // Items stays empty for anything but a list, so a text that Color::Parse refuses ends in the
    // same failure as a list of the wrong length.
    const std::span<const DataNode> items = node.IsList() ? node.Items() : std::span<const DataNode>();
    if (parsed)
        value = *parsed;
    else if (items.size() == 3 || items.size() == 4)
        value = {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(),
                 items.size() == 4 ? items[3].AsFloat() : 1.0f};
    else
        node.Fail("a colour is [r, g, b], [r, g, b, a], or \"#RRGGBB\" in quotes");
}

DataNode WriteValue(const Color& value) {
    return WriteValue(value.Rgba());
}

void ReadValue(Gradient& value, const DataNode& node, ReadContext& context) {
    value.Keys.clear();
    for (const DataNode& item : node.Items()) {
        Gradient::Key key{item.Items(2)[0].AsFloat()};
        ReadValue(key.Value, item.Items(2)[1], context);
        // Unlike in a curve, two keys may share a time: 0, 0.5, 0.5, 1 passes, and 0, 0.5, 0.4
        // fails at the third key.
        if (!value.Keys.empty() && key.Time < value.Keys.back().Time)
            item.Fail("the times of a gradient's keys must not fall");
        value.Keys.push_back(key);
    }
}

DataNode WriteValue(const Gradient& value) {
    DataNode keys = DataNode::List();
    for (const Gradient::Key& key : value.Keys)
        keys.Append(DataNode::List({key.Time, WriteValue(key.Value)}));
    return keys;
}

void ReadValue(Rect& value, const DataNode& node, ReadContext&) {
    const auto numbers = FromData<Vec4>(node);
    value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

// The four numbers are the minimum corner and then the size, not the maximum corner.
DataNode WriteValue(const Rect& value) {
    return WriteValue(Vec4(value.Min(), value.Size()));
}

// Size must be given. A Center left out means the origin, not the centre that value had before.
void ReadValue(Bounds& value, const DataNode& node, ReadContext&) {
    node.ExpectKeys({"Center", "Size"});
    const DataNode* center = node.Find("Center");
    value = {center ? FromData<Vec3>(*center) : Math::Zero, FromData<Vec3>(node.At("Size"))};
}

DataNode WriteValue(const Bounds& value) {
    return DataNode::Map({{"Center", WriteValue(value.Center)}, {"Size", WriteValue(value.Size())}});
}

// What TimeSpan::Parse does not take is tried as a plain number of seconds, and NaN is refused
// there.
void ReadValue(TimeSpan& value, const DataNode& node, ReadContext&) {
    if (const std::optional<TimeSpan> parsed = TimeSpan::Parse(node.AsText()))
        value = *parsed;
    else if (const double seconds = node.AsNumber(); !std::isnan(seconds))
        value = TimeSpan::FromSeconds(seconds);
    else
        node.Fail("a duration is a number of seconds, m:ss.fff or h:mm:ss");
}

// The two extreme values are written as a number of seconds, which the reader's second branch
// takes. All others are written as text.
DataNode WriteValue(const TimeSpan& value) {
    if (value == TimeSpan::MaxValue || value == TimeSpan::MinValue)
        return value.TotalSeconds();
    return value.ToString();
}

void ReadValue(DateTime& value, const DataNode& node, ReadContext&) {
    const std::optional<DateTime> parsed = DateTime::Parse(node.AsText());
    if (!parsed)
        node.Fail("a date is written as 2031-05-17 or 2031-05-17T14:30:00");
    value = *parsed;
}

DataNode WriteValue(const DateTime& value) {
    return value.ToString("o");
}

} // namespace Platform
