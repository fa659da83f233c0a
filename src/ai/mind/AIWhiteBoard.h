// Where the parts of one mind leave facts for each other. An absent row reads as zero, false or none; reading a row
// as a type that it does not hold is an error, and gives the same.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/reflect/Ref.h"

#include <vector>

namespace Orvo::Velmora {

/// The keys that code uses. Data may name others.
namespace AIConstants {

inline const ObjectId Overtake_target("Overtake_Target"); ///< A mind.
inline const ObjectId Overtake_Side("Overtake_Side");
inline const ObjectId Overtake_Current_Time("Overtake_Current_Time");
inline const ObjectId Keep_Distance_From_Spline("Keep_Distance_From_Spline");
inline const ObjectId Distance_From_Spline_Offset("Distance_From_Spline_Offset"); ///< Metres to the right.
inline const ObjectId Distance_From_Spline_Skip_Interpolation("Distance_From_Spline_Skip_Interpolation");
inline const ObjectId Respawn_Done("Respawn_Done");
inline const ObjectId Apply_Full_Throttle("Apply_Full_Throttle");

} // namespace AIConstants

class AIWhiteBoard {
public:
    enum class AIBoardRowValueType { eNone, eInt, eFloat, eBool, eObject };

    class AIBoardRow {
    public:
        using enum AIBoardRowValueType;

        explicit AIBoardRow(ObjectId name) : mName(name) {}

        ObjectId Name() const { return mName; }
        bool IsInt() const { return mType == eInt; }
        bool IsFloat() const { return mType == eFloat; }
        bool IsBool() const { return mType == eBool; }
        bool IsObject() const { return mType == eObject; }

        void SetInt(int val);
        void SetFloat(float val);
        void SetBool(bool val);
        void SetObject(Ref<Object> val) { Become(eObject, val); }
        int GetInt() const { return Expect(eInt) ? mIntVal : 0; }
        float GetFloat() const { return Expect(eFloat) ? mFloatVal : 0.0f; }
        bool GetBool() const { return Expect(eBool) && mBoolVal; }
        Ref<Object> GetObject() const { return Expect(eObject) ? mObjectVal : nullptr; }
        void Reset();

    private:
        void Become(AIBoardRowValueType type, Ref<Object> object = nullptr);
        bool Expect(AIBoardRowValueType type) const;

        AIBoardRowValueType mType = eNone;
        ObjectId mName;
        int mIntVal = 0;
        float mFloatVal = 0.0f;
        Ref<Object> mObjectVal;
        bool mBoolVal = false;
    };

    /// The reference lasts until a row is next added or removed.
    AIBoardRow& GetOrAdd(ObjectId name);

    void SetValueInt(ObjectId name, int val) { GetOrAdd(name).SetInt(val); }
    void SetValueFloat(ObjectId name, float val) { GetOrAdd(name).SetFloat(val); }
    void SetValueBool(ObjectId name, bool val) { GetOrAdd(name).SetBool(val); }
    void SetValueObject(ObjectId name, Ref<Object> val) { GetOrAdd(name).SetObject(val); }
    int GetIntValue(ObjectId name) const { return Read(name, &AIBoardRow::GetInt); }
    float GetFloatValue(ObjectId name) const { return Read(name, &AIBoardRow::GetFloat); }
    bool GetBoolValue(ObjectId name) const { return Read(name, &AIBoardRow::GetBool); }
    Ref<Object> GetObjectValue(ObjectId name) const { return Read(name, &AIBoardRow::GetObject); }

    /// Removes the row.
    void ResetValue(ObjectId name);
    void Reset() { mBoard.clear(); }

private:
    template<class T>
    T Read(ObjectId name, T (AIBoardRow::*getter)() const) const {
        for (const AIBoardRow& row : mBoard)
            if (row.Name() == name)
                return (row.*getter)();
        return T();
    }

    std::vector<AIBoardRow> mBoard; ///< There are never more than a handful.
};

} // namespace Orvo::Velmora
