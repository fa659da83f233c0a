// The base of every database record, and the two interfaces through which list views see records and tables.
// Records are authored in data/database, refer to each other directly, and are compared by identity.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/reflect/Asset.h"

#include <vector>

namespace Orvo::Velmora {

/// What one entry of a list shows.
class IModel {
public:
    virtual ~IModel() = default;

    virtual ObjectId GetId() const = 0;
};

class IDataSource {
public:
    virtual ~IDataSource() = default;

    /// The models as they are now, in order.
    virtual std::vector<Asset<IModel>> GetAllItems() const = 0;
    /// The first with that id, or none.
    virtual Asset<IModel> GetById(ObjectId id) const = 0;
};

class DBItem : public DataAsset, public IModel {
public:
    ObjectId GetId() const override { return Id; }

    ObjectId Id;
};

} // namespace Orvo::Velmora
