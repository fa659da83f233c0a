/*
 * Builds one livery per entry of the livery file by joining it with the rider's row and, through
 * that, with his bike's row. Sponsors are checked against their own file, and two lettering
 * colours are derived from the first two. A colour travels as an index from FindColor into Colors,
 * so both must keep the order of ColorNames.
 */
#include "bake/models/Livery.h"

#include "platform/reflect/Values.h"

namespace Orvo::Bake {
namespace {

// The luminance is linear, so the switch comes above middle grey: an sRGB grey of 0.5 is about
// 0.21 in linear light and still gets white lettering.
Color LegibleOn(Color ground) {
    constexpr float BrightGround = 0.3f;
    return ground.ToLinear().Luminance() > BrightGround ? Color::FromHex(0x111317) : Color::White;
}

DataNode ReadRows(Job& job, const std::string& address) {
    return DataNode::ParseYaml(job.Read(address), address).At("assets");
}

} // namespace

std::optional<size_t> Livery::FindColor(std::string_view name) {
    const auto found = std::ranges::find(ColorNames, name);
    return found == ColorNames.end() ? std::nullopt : std::optional<size_t>(found - ColorNames.begin());
}

std::vector<Livery> ReadLiveries(Job& job) {
    const DataNode riders = ReadRows(job, "database/riders.yaml");
    const DataNode bikes = ReadRows(job, "database/bikes.yaml");
    const DataNode file = DataNode::ParseYaml(job.Read(LiveryFile), LiveryFile);
    const DataNode known = DataNode::ParseYaml(job.Read(SponsorFile), SponsorFile);
    std::vector<Livery> liveries;
    for (const DataNode& entry : file.Entries()) {
        entry.ExpectKeys({"Pattern", "Colors", "Sponsors"});
        const DataNode& rider = riders.At(entry.Key());
        const std::string& bike = rider.At("Vehicle").AsText();
        const auto colors = entry.At("Colors").Items(3);
        const auto main = FromData<Color>(colors[0]);
        const auto second = FromData<Color>(colors[1]);
        std::vector<std::string> sponsors;
        for (const DataNode& sponsor : entry.At("Sponsors").Items(2))
            if (known.Find(sponsor.AsText()))
                sponsors.push_back(sponsor.AsText());
            else
                sponsor.Fail("there is no sponsor called " + sponsor.AsText() + " in " + SponsorFile);
        // The bike's key is what follows the '#' in Vehicle. Without one, find returns npos,
        // adding 1 wraps to 0, and the whole text is the key. The initialiser of Colors must
        // follow the order of ColorNames.
        liveries.push_back({.Id = rider.At("Id").AsText(),
                            .Name = entry.Key(),
                            .Number = rider.At("RaceNumber").AsText(),
                            .Maker = bikes.At(bike.substr(bike.find('#') + 1)).At("Id").AsText(),
                            .Pattern = entry.At("Pattern").AsText(),
                            .Sponsors = std::move(sponsors),
                            .Colors{main, second, FromData<Color>(colors[2]), LegibleOn(main), LegibleOn(second)}});
    }
    return liveries;
}

} // namespace Orvo::Bake
