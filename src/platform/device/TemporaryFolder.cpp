/*
 * mkdtemp picks a free name, writes it over the six X's in place and creates the folder, so the
 * name must be a writable string. The destructor ignores errors, as it must not throw.
 */
#include "platform/device/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>

namespace Platform {

TemporaryFolder::TemporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "vkz-XXXXXX").string();
    if (!mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), "Cannot create " + name);
    m_path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace Platform
