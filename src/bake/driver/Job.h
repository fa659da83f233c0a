// A running job's only way to the disk. Whatever it reads or lists is noted as an input, so that the next bake can
// tell whether the job must run again; what it writes is held back until it has succeeded.
#pragma once

#include "bake/driver/DataTree.h"
#include "bake/driver/Manifest.h"

#include <cstdint>
#include <map>
#include <span>

namespace Orvo::Bake {

class Job {
public:
    Job(std::string name, const DataTree& tree) : m_name(std::move(name)), m_tree(tree) {}

    /// For a job of JobList::AddForEach, the address of its description.
    const std::string& Name() const { return m_name; }
    /// The name without folder and extension.
    std::string Stem() const;
    /// For handing the folders to a loader. What is read that way is not noted.
    const DataTree& Tree() const { return m_tree; }

    /// Throws when there is no such file.
    std::string Read(const std::string& address);
    std::vector<std::string> List(std::string_view pattern);

    void Write(const std::string& address, std::string bytes);
    void Write(const std::string& address, std::span<const uint8_t> bytes);

    const JobRecord& Record() const { return m_record; }
    const std::map<std::string, std::string>& Outputs() const { return m_outputs; }

private:
    std::string m_name;
    const DataTree& m_tree;
    JobRecord m_record;
    std::map<std::string, std::string> m_outputs;
};

} // namespace Orvo::Bake
