// Calls that data wires to an event, such as a button's press or a timeline's signal.
//
//     OnClick:
//       - {target: Menu, call: Close}                      # the component of that object which has the method
//       - {target: Hint, call: SetActive, with: false}     # a fixed argument
//       - {asset: events/ui#Pause, call: Raise}
//
// A method that takes an argument and has no `with` gets the one that is passed to Invoke.
#pragma once

#include "platform/reflect/ClassInfo.h"

namespace Platform {

class CallList {
public:
    void Invoke() const { Dispatch(nullptr, typeid(void)); }
    template<class T>
    void Invoke(const T& argument) const {
        Dispatch(&argument, typeid(T));
    }

    bool IsEmpty() const { return m_calls.empty(); }

    friend void ReadValue(CallList& list, const DataNode& node, ReadContext& context);
    friend void CopyValue(CallList& to, const CallList& from, const CloneMap& map);

private:
    struct Call {
        Ref<Object> Target;
        Asset<DataAsset> TargetAsset;
        const MethodInfo* Method = nullptr;
        std::shared_ptr<void> FixedArgument;
    };

    static Call ReadCall(const DataNode& node, ReadContext& context);
    void Dispatch(const void* argument, const std::type_info& argumentType) const;

    std::vector<Call> m_calls;
};

} // namespace Platform
