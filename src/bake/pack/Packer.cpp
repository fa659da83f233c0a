// The last stage of the bake: checks all data, and packs it into the content folder.
//
//   catalog.json, <bundle>.zip                       what the game ships with
//   downloads.json                                   the catalog of the downloads, as the game first knows it
//   cdn/downloads.json, .hash, cdn/<bundle>.zip      what the content server publishes
#include "bake/driver/Generator.h"
#include "bake/pack/DataCheck.h"
#include "bake/pack/RosterCheck.h"
#include "bake/pack/TextCheck.h"
#include "content/secure/SecureProviders.h"
#include "platform/assets/delivery/Bundle.h"
#include "platform/assets/delivery/CatalogList.h"
#include "platform/graphics/Image.h"
#include "platform/reflect/DataNode.h"

#include <fmt/format.h>

namespace Orvo::Bake {
namespace {

const std::string Published = "cdn/";

std::string SecureId(const std::string& path) {
    return std::string(Velmora::SecureIdPrefix) + path;
}

std::string ArchiveName(const BundleId& id) {
    return id.Name + ".zip";
}

BundleFiles ReadFiles(Job& job, const std::vector<std::string>& addresses) {
    BundleFiles files;
    for (const std::string& address : addresses)
        files[address] = job.Read(address);
    return files;
}

/// The files as a bundle holds them, each under its own name: a picture in the texel form, which the game decodes four
/// times quicker than the PNG that made it, and which is smaller; a data file packed, which it reads several times
/// quicker than it parses the text.
BundleFiles ReadyFiles(Job& job, const std::vector<std::string>& addresses) {
    BundleFiles files = ReadFiles(job, addresses);
    for (auto& [address, bytes] : files)
        if (address.ends_with(".png"))
            bytes = EncodeTexels(DecodeImage(bytes));
        else if (address.ends_with(".yaml"))
            bytes = DataNode::ParseYaml(bytes, address).ToPacked();
    return files;
}

void Check(Job& job) {
    std::map<BundleId, BundleFiles> bundles;
    for (const auto& [id, addresses] : LayOutBundles(job.List("**")))
        bundles[id] = ReadFiles(job, addresses);
    std::vector<std::string> complaints = CheckTexts(bundles);
    std::ranges::move(CheckRaceNumbers(bundles), std::back_inserter(complaints));
    std::ranges::move(CheckData(std::move(bundles)), std::back_inserter(complaints));
    if (!complaints.empty())
        throw std::runtime_error(fmt::format("{} wrong\n{}", complaints.size(), fmt::join(complaints, "\n")));
}

void PackBundle(const BundleId& id, Job& job) {
    const std::string folder = (id.IsDownload ? "downloads/" : "") + id.Name + "/";
    const BundleFiles files = ReadyFiles(job, LayOutBundles(job.List(folder + "**")).at(id));
    job.Write((id.IsDownload ? Published : "") + ArchiveName(id), Bundle::Pack(files));
}

ContentCatalog::BundleEntry Describe(Job& job, const BundleId& id, const std::vector<std::string>& addresses) {
    // Jobs cannot see each other's output, but packing always gives the same bytes.
    return {.Request = DescribeBundle(id.Name, Bundle::Pack(ReadyFiles(job, addresses))),
            .InternalId = id.IsDownload ? SecureId(ArchiveName(id)) : ArchiveName(id),
            .ProviderId =
                std::string(id.IsDownload ? Velmora::SecureEdgeAssetBundleProvider::Id : AssetBundleProvider::Id),
            .Labels = {id.Name},
            .Files = addresses};
}

void WriteCatalogs(Job& job) {
    ContentCatalog shipped{.Name = std::string(CatalogList::ShippedName)};
    ContentCatalog downloads{.Name = std::string(CatalogList::DownloadsName)};
    downloads.Updates = {.CatalogId = SecureId(downloads.Name + ".json"),
                         .HashId = SecureId(downloads.Name + ".hash"),
                         .HashProviderId = std::string(Velmora::SecureEdgeHashProvider::Id)};
    for (const auto& [id, addresses] : LayOutBundles(job.List("**")))
        (id.IsDownload ? downloads : shipped).Bundles.push_back(Describe(job, id, addresses));

    job.Write(shipped.Name + ".json", shipped.ToJson());
    job.Write(downloads.Name + ".json", downloads.ToJson());
    job.Write(Published + downloads.Name + ".json", downloads.ToJson());
    job.Write(Published + downloads.Name + ".hash", downloads.Hash());
}

void PlanPacking(JobList& jobs) {
    jobs.Add("catalogs", WriteCatalogs);
    for (const auto& [id, addresses] : LayOutBundles(jobs.Tree().List("**")))
        jobs.Add((id.IsDownload ? Published : "") + id.Name, std::bind_front(PackBundle, id));
}

// A change to any class can make sound data unsound, so the check goes by all the sources.
const Generator DataChecker({.Name = "check", .RunsIn = Stage::Pack, .Sources = {""}, .Plan = [](JobList& jobs) {
                                 jobs.Add("data", Check);
                             }});

const Generator Packer({.Name = "pack",
                        .RunsIn = Stage::Pack,
                        .Sources = {"bake/pack", "content/secure", "platform/assets/delivery",
                                    "platform/graphics/Image", "platform/reflect/DataNode"},
                        .Plan = PlanPacking});

} // namespace
} // namespace Orvo::Bake
