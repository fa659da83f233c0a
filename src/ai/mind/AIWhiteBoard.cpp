/*
 * Keeps named facts as typed rows in a list searched from the front. Setting a value adds the row
 * if need be and may change its type, and each typed read is checked against that type.
 */
#include "ai/mind/AIWhiteBoard.h"

#include "core/logging/LogManager.h"

#include <algorithm>

namespace Orvo::Velmora {

void AIWhiteBoard::AIBoardRow::SetInt(int val) {
    mIntVal = val;
    Become(eInt);
}

void AIWhiteBoard::AIBoardRow::SetFloat(float val) {
    mFloatVal = val;
    Become(eFloat);
}

void AIWhiteBoard::AIBoardRow::SetBool(bool val) {
    mBoolVal = val;
    Become(eBool);
}

void AIWhiteBoard::AIBoardRow::Reset() {
    mName = ObjectId::Invalid;
    Become(eNone);
}

// A row that turns into a number lets go of its object here.
void AIWhiteBoard::AIBoardRow::Become(AIBoardRowValueType type, Ref<Object> object) {
    mType = type;
    mObjectVal = object;
}

// A row that was added but not yet set fails this too.
bool AIWhiteBoard::AIBoardRow::Expect(AIBoardRowValueType type) const {
    if (mType != type)
        LogManager::Log(LogSeverity::ERROR, ObjectId("AI"), "AI Witheboard, wrong get type on row");
    return mType == type;
}

AIWhiteBoard::AIBoardRow& AIWhiteBoard::GetOrAdd(ObjectId name) {
    const auto row = std::ranges::find(mBoard, name, &AIBoardRow::Name);
    return row != mBoard.end() ? *row : mBoard.emplace_back(name);
}

void AIWhiteBoard::ResetValue(ObjectId name) {
    std::erase_if(mBoard, [&](const AIBoardRow& row) { return row.Name() == name; });
}

} // namespace Orvo::Velmora
