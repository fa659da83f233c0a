/*
 * Converts a Spline to bytes and back through one list of fields, Transfer, which EncodeSpline
 * runs with a Writer and DecodeSpline with a Reader. Sharing the list keeps the order and width of
 * the fields equal both ways. Decoding checks the signature, reads the fields, and then requires
 * that no bytes are left and that indices and distances agree. A failed check throws, so the
 * caller gets no half-read spline.
 */
#include "race/track/SplineFile.h"

#include "platform/assets/AssetStore.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

namespace Orvo::Velmora {
namespace {

// Values are copied as they lie in memory, so another byte order would need a conversion in Writer
// and Reader.
static_assert(std::endian::native == std::endian::little);

// Nothing else in the file describes its layout. Change this text with any change to the fields in
// Transfer, or older files would be read into the wrong ones.
constexpr std::string_view Signature = "VKZ spline 1\n";

/// The layout of the file, for reading and for writing.
void Transfer(auto& stream, auto& spline, auto& collectedData) {
    stream(spline.mMaxSpeed, spline.mMinSpeed, spline.mCurvatureToSpeedFactor, spline.mGlobaloffset,
           spline.mRecordedLapTime, spline.mLoop, spline.mHasInfos, spline.m_MinCurvature, spline.m_MaxCurvature);
    stream.List(collectedData, [&](auto& letter) { stream(letter); });
    stream.List(spline.mModes, [&](auto& mode) { stream(mode); });
    stream.List(spline.mPoints, [&](auto& point) {
        auto& info = point.mPointInfo;
        stream(point.mPosition, point.mIdx, point.mLeftBorderDistance, point.mRightBorderDistance, point.mTangent,
               point.mDistanceToNext, point.mDistanceOnSpline, point.mInternalBorder);
        stream(info.direction, info.suggestedSpeed, info.maxSpeed, info.borderDistances, info.curvature, info.leanAngle,
               info.pitchAngle, info.deltaHeight, info.brake, info.gear, info.uiRPM100);
    });
}

struct Writer {
    // Copies raw memory, which suits only plain values. Anything that owns memory, such as a
    // string, has to go through List.
    void operator()(const auto&... values) {
        (Bytes.append(reinterpret_cast<const char*>(&values), sizeof(values)), ...);
    }
    void List(const auto& items, auto transfer) {
        (*this)(static_cast<uint32_t>(items.size()));
        for (const auto& item : items)
            transfer(item);
    }

    std::string Bytes;
};

struct Reader {
    void operator()(auto&... values) { (Read(values), ...); }
    void List(auto& items, auto transfer) {
        uint32_t count = 0;
        // Grown item by item, so that a damaged count claims no memory.
        for (Read(count); count > 0; --count) {
            items.push_back({});
            transfer(items.back());
        }
    }
    // Any byte but zero counts as true. Copying a byte other than 0 or 1 straight into a bool
    // would be undefined behaviour.
    void Read(bool& value) { value = Take(1)[0] != 0; }
    void Read(auto& value) { std::memcpy(&value, Take(sizeof(value)).data(), sizeof(value)); }

    std::string_view Take(size_t size) {
        if (size > Bytes.size())
            Fail("the file is cut short");
        // Returns the front and keeps the rest: with 10 bytes left, Take(4) leaves 6. The result
        // is a view into the caller's bytes, not a copy.
        return std::exchange(Bytes, Bytes.substr(size)).substr(0, size);
    }
    [[noreturn]] void Fail(std::string_view complaint) const {
        throw DataError(fmt::format("{}: {}", Path, complaint));
    }

    std::string_view Bytes;
    const std::string& Path;
};

/// The walks along a line end only if its indices lead round it and its segments add up to its length.
bool IsConsistent(const Spline& spline) {
    float distance = 0.0f;
    for (int index = 0; const SplinePoint& point : spline.mPoints) {
        // Exact comparison works because BuildInfos adds the same floats in the same order. A
        // spline saved after an edit without that call can be refused here. The negated test also
        // catches NaN.
        if (point.mIdx != index++ || point.mDistanceOnSpline != distance || !(point.mDistanceToNext >= 0.0f))
            return false;
        distance += point.mDistanceToNext;
    }
    return std::isfinite(distance);
}

const bool Registered =
    RegisterImporter(".spline", [](std::string_view bytes, const std::string& path) -> Asset<DataAsset> {
        return DecodeSpline(bytes, path);
    });

} // namespace

std::string EncodeSpline(const Spline& spline) {
    Writer writer{std::string(Signature)};
    const std::string collectedData = spline.mCollectedData.IsNull() ? "" : spline.mCollectedData.ToJson();
    Transfer(writer, spline, collectedData);
    return std::move(writer.Bytes);
}

Asset<Spline> DecodeSpline(std::string_view bytes, const std::string& path) {
    Reader reader{bytes, path};
    if (reader.Take(Signature.size()) != Signature)
        reader.Fail("this is not a spline file");
    const Asset<Spline> spline = MakeAsset<Spline>();
    std::string collectedData;
    Transfer(reader, *spline, collectedData);
    if (!reader.Bytes.empty() || !IsConsistent(*spline))
        reader.Fail("the file is damaged");
    if (!collectedData.empty())
        spline->mCollectedData = DataNode::ParseJson(collectedData, path);
    // Runs last, when the fields and the collected data are in place.
    spline->OnLoaded();
    return spline;
}

} // namespace Orvo::Velmora
