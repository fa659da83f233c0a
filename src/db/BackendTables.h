// The tables that the backend fills belong to the layers that use them, above the database. The database makes each,
// empty and named, when it is first asked for, by the maker that the table's own layer registers as the program
// starts:
//
//     [[maybe_unused]] static const bool registered = RegisterBackendTable<VKZQuestsDBTable>();
#pragma once

#include "platform/reflect/Asset.h"

#include <string>
#include <string_view>

namespace Orvo::VKZ {

/// None until the table's layer registers it.
template<class Table>
inline Asset<Table> (*MakeBackendTable)(std::string_view name) = nullptr;

template<class Table>
bool RegisterBackendTable() {
    MakeBackendTable<Table> = [](std::string_view name) {
        Asset<Table> table = MakeAsset<Table>();
        table->SetAssetName(std::string(name));
        return table;
    };
    return true;
}

} // namespace Orvo::VKZ
