/*
 * Keeps the one list of generators that the whole bake shares, and fills the job lists they plan.
 */
#include "bake/driver/Generator.h"

#include <algorithm>

namespace Orvo::Bake {
namespace {

std::vector<GeneratorInfo>& Registry() {
    // Generators register while namespace-scope objects are being built, in no fixed order across
    // source files. A static local exists by the first call, whoever makes it.
    static std::vector<GeneratorInfo> generators;
    return generators;
}

} // namespace

void JobList::Add(std::string name, std::function<void(Job&)> work) {
    m_entries.push_back({std::move(name), std::move(work)});
}

void JobList::AddForEach(std::string_view pattern, const std::function<void(Job&)>& work) {
    for (const std::string& address : m_tree.List(pattern))
        Add(address, work);
}

Generator::Generator(GeneratorInfo info) {
    Registry().push_back(std::move(info));
    // Sorting after each arrival makes the order depend on names alone, not on which source file
    // was initialised first.
    std::ranges::sort(Registry(), {}, &GeneratorInfo::Name);
}

const std::vector<GeneratorInfo>& Generator::All() {
    return Registry();
}

bool Generator::IsDescription(const std::string& address) {
    for (const GeneratorInfo& generator : All())
        for (const std::string& pattern : generator.Descriptions)
            if (DataTree::Matches(pattern, address))
                return true;
    return false;
}

} // namespace Orvo::Bake
