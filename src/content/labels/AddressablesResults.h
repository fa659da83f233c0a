// What the steps of AddressablesSystem report.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace Orvo::Velmora {

// The values serve as indices into the three details of InitializationResult, so they must run
// from 0 without gaps, and a further stage needs a larger array.
enum class InitializationStage { UPDATE_CATALOG, LOAD_RESOURCE_LOCATIONS, CALCULATE_DEPENDENCIES };

struct InitializationDetail {
    // Goes back to the member defaults: not succeeded, with "Created" as the detail.
    void Clear() { *this = {}; }

    bool Succedeed = false;
    std::string Detail = "Created"; ///< The label on which the stage failed.
};

class IInitializationResult {
public:
    virtual ~IInitializationResult() = default;

    virtual const InitializationDetail& GetStageResult(InitializationStage stage) const = 0;
    virtual bool IsSuccess() const = 0;
};

class InitializationResult final : public IInitializationResult {
public:
    const InitializationDetail& GetStageResult(InitializationStage stage) const override {
        return m_Details.at(static_cast<size_t>(stage));
    }
    void SetStageResult(InitializationStage stage, bool succeeded, std::string detail) {
        m_Details.at(static_cast<size_t>(stage)) = {succeeded, std::move(detail)};
    }
    // A new or cleared result answers false, since every stage starts as not succeeded; all three
    // have to be reported as successes.
    bool IsSuccess() const override { return std::ranges::all_of(m_Details, &InitializationDetail::Succedeed); }
    void Clear() { std::ranges::for_each(m_Details, &InitializationDetail::Clear); }

private:
    std::array<InitializationDetail, 3> m_Details;
};

struct UpdateCatalogResult {
    bool Succedeed = false;
};

// A size of 0 means something only together with the flag, as it is also the default.
struct DependencySizeResult {
    void Clear() { *this = {}; }

    bool Succedeed = false;
    int64_t BytesSize = 0;
};

} // namespace Orvo::Velmora
