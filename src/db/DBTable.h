// Lists of models and tables of records. Tables are short, so every look-up is a scan; of two rows with one id the
// first wins.
//
//     class DBTrackTable : public DBTable<DBTrack> {};
//     REFLECT(DBTrackTable, DBTable<DBTrack>) {}
#pragma once

#include "db/DBItem.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>

namespace Orvo::Velmora {

template<class T>
class ListDataSource : public DataAsset, public IDataSource {
public:
    REFLECT_INSIDE(ListDataSource, DataAsset) { FIELD(Items); }

    std::vector<Asset<IModel>> GetAllItems() const override { return {Items.begin(), Items.end()}; }
    Asset<IModel> GetById(ObjectId id) const override { return FindById(id); }

    /// Throws for an index outside the list.
    const Asset<T>& GetByIndex(int index) const { return Items.at(static_cast<size_t>(index)); }
    /// -1 when there is none.
    int GetIndex(ObjectId id) const {
        const auto found = std::ranges::find(Items, id, [](const Asset<T>& item) { return item->GetId(); });
        return found == Items.end() ? -1 : static_cast<int>(found - Items.begin());
    }
    int GetItemIndex(const Asset<T>& item) const { return GetIndex(item->GetId()); }
    int GetCount() const { return static_cast<int>(Items.size()); }

    std::vector<Asset<T>> Items;

protected:
    Asset<T> FindById(ObjectId id) const {
        const int index = GetIndex(id);
        return index < 0 ? nullptr : GetByIndex(index);
    }
};

template<class T>
class DBTable : public ListDataSource<T> {
public:
    REFLECT_INSIDE(DBTable, ListDataSource<T>) { FIELD(Id); }

    ObjectId GetId() const { return Id; }
    void SetId(ObjectId id) { Id = id; }

    /// None for an unknown id.
    Asset<T> GetItem(ObjectId id) const { return this->FindById(id); }
    const Asset<T>& GetItemAt(int index) const { return this->GetByIndex(index); }

    ObjectId Id; ///< Tells tables of one kind apart; unrelated to the ids of the rows.
};

/// A hint for tools: the id in the field `DBField` names a row of a table of class `DBType`.
struct DBTableReference {
    std::string DBField;
    const std::type_info* DBType = nullptr;
};

} // namespace Orvo::Velmora
