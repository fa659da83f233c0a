// The cast of one kind of game, from which the race flow builds a scene's SceneData.
#pragma once

#include "db/DBTable.h"
#include "platform/assets/AssetReference.h"

namespace Orvo::Velmora {

class DBGamePrototype : public DBItem {
public:
    AssetReference GameModePrefab;
    AssetReference GameStatePrefab;
    AssetReference PlayerControllerPrefab;
    AssetReference PlayerStatePrefab;
    ObjectId NameId; ///< Text ids.
    ObjectId DescriptionId;
};

class DBGamePrototypeTable : public DBTable<DBGamePrototype> {};

} // namespace Orvo::Velmora
