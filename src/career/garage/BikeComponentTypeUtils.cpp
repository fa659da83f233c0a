/*
 * Looks up both directions in one table by a linear walk, so a tag and its component cannot drift
 * apart.
 */
#include "career/garage/BikeComponentTypeUtils.h"

#include "career/VKZBackendConstants.h"

#include <array>
#include <utility>

namespace Orvo::VKZ::BikeComponentTypeUtils {
namespace {

using Tags = VKZBackendConstants;
// The size must follow the list: too many pairs do not compile, and too few leave a pair with an
// empty tag, which FromBackendTag would then match for an empty string.
constexpr std::array<std::pair<BikeComponentType, std::string_view>, 5> TagOfComponent = {{
    {BikeComponentType::Engine, Tags::EngineTag},
    {BikeComponentType::Suspension, Tags::SuspensionTag},
    {BikeComponentType::Brakes, Tags::BrakesTag},
    {BikeComponentType::Tires, Tags::TiresTag},
    {BikeComponentType::ExaustSystem, Tags::ExhaustTag},
}};

} // namespace

std::string_view ToBackendTag(BikeComponentType type) {
    for (const auto& [component, tag] : TagOfComponent)
        if (component == type)
            return tag;
    return {};
}

BikeComponentType FromBackendTag(std::string_view tag) {
    for (const auto& [component, componentTag] : TagOfComponent)
        if (componentTag == tag)
            return component;
    return BikeComponentType::None;
}

} // namespace Orvo::VKZ::BikeComponentTypeUtils
