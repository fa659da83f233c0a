/*
 * Loads the bundles' asset files from memory through a Runtime and collects what goes wrong as a
 * sorted list without repeats. The shipped files are mounted first and stay; each download is then
 * mounted by itself, loaded and unmounted. Addresses with a part that turn up on the way are kept
 * until the end, when all downloads are mounted together and those parts are loaded. Thrown and
 * logged errors both go through Complain, under the place being worked on.
 */
#include "bake/pack/DataCheck.h"

#include "platform/assets/AssetStore.h"
#include "platform/device/Log.h"
#include "platform/scene/RuntimeSettings.h"

#include <set>
#include <sstream>

namespace Orvo::Bake {
namespace {

using namespace Platform;

class Checker final : public Object {
public:
    std::vector<std::string> Run(std::map<BundleId, BundleFiles> bundles) {
        // Catches errors that are logged without being thrown. They are filed under m_place, which
        // Attempt sets before the work begins.
        const Log::Capture capture([this](Log::Level level, std::string_view text) {
            if (level == Log::Level::Error)
                Complain(m_place, std::string(text));
        });
        TakeFiles(std::move(bundles));
        // Both hooks must be in place before the first load, or the addresses named by it would be
        // missed.
        Assets().IsObtainable = {this, &Checker::IsDownload};
        Assets().AddressNamed.Add(this, &Checker::OnAddressNamed);

        Assets().Mount(m_shipped);
        Configure();
        LoadAll(*m_shipped);
        for (const auto& download : m_downloads)
            CheckDownload(download);
        CheckNamedParts();
        return {m_complaints.begin(), m_complaints.end()};
    }

private:
    void TakeFiles(std::map<BundleId, BundleFiles> bundles) {
        for (auto& [id, files] : bundles) {
            MemorySource& source =
                id.IsDownload ? *m_downloads.emplace_back(std::make_shared<MemorySource>()) : *m_shipped;
            for (auto& [address, bytes] : files)
                source.Write(address, std::move(bytes));
        }
    }

    void Configure() {
        Attempt(Address::Parse(RuntimeSettings::Address).File(),
                [this] { m_runtime.Configure(*Assets().Load<RuntimeSettings>(RuntimeSettings::Address)); });
    }

    void LoadAll(const ContentSource& source) {
        for (const std::string& file : source.List()) {
            // A thrown error marks the file as broken; Attempt still returns true if errors were
            // merely logged.
            if (IsAssetFile(file) && !Attempt(file, [&] { Assets().Load(file); }))
                m_brokenFiles.insert(file);
        }
    }

    void CheckDownload(const std::shared_ptr<MemorySource>& download) {
        Assets().Mount(download);
        LoadAll(*download);
        Assets().Unmount(*download);
        Assets().ReleaseAll(); // Or the next bundle could refer to what this one has left loaded.
    }

    /// That a file exists is checked when it is named; that it has the named part shows only by loading it.
    void CheckNamedParts() {
        for (const auto& download : m_downloads)
            Assets().Mount(download);
        // Loading can name more addresses, which OnAddressNamed then adds to the emptied member
        // and not to the set being walked. A broken file already has its complaint, so its parts
        // are skipped.
        for (const auto& [place, address] : std::exchange(m_namedParts, {})) {
            if (!m_brokenFiles.contains(Address::Parse(address).File()))
                Attempt(place, [&] { Assets().Load(address); });
        }
    }

    bool IsDownload(std::string_view address) const {
        const std::string file = Address::Parse(address).File();
        return std::ranges::any_of(m_downloads, [&](const auto& download) { return download->Contains(file); });
    }

    void OnAddressNamed(const DataNode& node, const std::string& address) {
        if (!Address::Parse(address).Part.empty())
            m_namedParts.emplace(node.Origin(), address);
    }

    bool Attempt(std::string place, const std::function<void()>& work) {
        m_place = std::move(place);
        try {
            work();
            return true;
        } catch (const std::exception& error) {
            Complain(m_place, error.what());
            return false;
        }
    }

    void Complain(const std::string& place, const std::string& message) {
        std::istringstream lines(message);
        for (std::string line; std::getline(lines, line);) {
            // A colon before the first space is taken to mean that the line brings its own place:
            // "models/a.yaml:12: bad" stays as it is, while "no such part" gets `place` in front.
            const bool hasPlace = line.find(':') < line.find(' ');
            m_complaints.insert(hasPlace ? line : place + ": " + line);
        }
    }

    Runtime m_runtime;
    std::shared_ptr<MemorySource> m_shipped = std::make_shared<MemorySource>();
    std::vector<std::shared_ptr<MemorySource>> m_downloads;
    std::set<std::pair<std::string, std::string>> m_namedParts; ///< The place, and the address written there.
    std::set<std::string> m_brokenFiles;
    std::set<std::string> m_complaints;
    std::string m_place; ///< Of what is being loaded.
};

} // namespace

std::vector<std::string> CheckData(std::map<BundleId, BundleFiles> bundles) {
    return Checker().Run(std::move(bundles));
}

} // namespace Orvo::Bake
