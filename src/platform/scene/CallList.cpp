/*
 * Binds calls from data to objects and methods when they are read, and makes them when the event
 * fires. ReadCall settles the target, the method and any fixed argument, so that Dispatch has only
 * to check the argument's type and invoke. CopyValue turns a clone's calls to the clone's own
 * objects through the CloneMap. A fixed argument is held without its type, so it is created, read
 * and copied only through its method's info.
 */
#include "platform/scene/CallList.h"

#include "platform/scene/Component.h"

namespace Platform {
namespace {

/// The object itself if it has the method, or else its first component that has.
Object& WithMethod(Object& target, std::string_view method) {
    const auto* object = dynamic_cast<const SceneObject*>(&target);
    // The object's own class wins over its components. Without any match the target comes back
    // unchanged, and ReadCall then reports the missing method.
    if (object && !object->Class().FindMethod(method))
        for (Component& component : object->Components())
            if (component.Class().FindMethod(method))
                return component;
    return target;
}

} // namespace

CallList::Call CallList::ReadCall(const DataNode& node, ReadContext& context) {
    node.ExpectKeys({"target", "asset", "call", "with"});
    const DataNode& method = node.At("call");

    Call call;
    if (const DataNode* asset = node.Find("asset")) {
        ReadData(call.TargetAsset, *asset, context);
        call.Target = call.TargetAsset.Get();
    } else {
        ReadData(call.Target, node.At("target"), context);
    }
    if (!call.Target)
        node.Fail("the call has no target");
    call.Target = WithMethod(*call.Target, method.AsText());

    // Looked up again because WithMethod may have replaced the object by one of its components.
    call.Method = call.Target->Class().FindMethod(method.AsText());
    if (!call.Method)
        method.Fail("the target has no method '" + method.AsText() + "' that data may call");
    if (const DataNode* argument = node.Find("with")) {
        if (!call.Method->Argument)
            argument->Fail(method.AsText() + " takes no argument");
        call.FixedArgument = call.Method->CreateArgument();
        call.Method->Argument->Read(call.FixedArgument.get(), *argument, context);
    }
    return call;
}

void ReadValue(CallList& list, const DataNode& node, ReadContext& context) {
    // Reading replaces the earlier calls instead of adding to them.
    list.m_calls.clear();
    for (const DataNode& item : node.IsMap() ? std::span(&node, 1) : node.Items())
        list.m_calls.push_back(CallList::ReadCall(item, context));
}

void CopyValue(CallList& to, const CallList& from, const CloneMap& map) {
    to.m_calls = from.m_calls;
    for (CallList::Call& call : to.m_calls) {
        // The source is a temporary copy of the reference, since the assignment above left the old
        // target in the very field that is written.
        CopyData(call.Target, Ref<Object>(call.Target), map);
        // The assignment shared the pointer, so each clone needs an argument of its own. The local
        // pointer keeps the old one alive while it is copied.
        if (const std::shared_ptr<void> original = call.FixedArgument) {
            call.FixedArgument = call.Method->CreateArgument();
            call.Method->Argument->Copy(call.FixedArgument.get(), original.get(), map);
        }
    }
}

void CallList::Dispatch(const void* argument, const std::type_info& argumentType) const {
    for (const Call& call : m_calls) {
        if (!call.Target)
            continue;
        // A fixed argument takes precedence and skips this check. Invoke() passes typeid(void), so
        // a method that takes a bool and has no `with` throws here, while a method without an
        // argument accepts any event.
        if (call.Method->Argument && !call.FixedArgument && call.Method->Argument->Id != argumentType)
            throw std::invalid_argument(
                fmt::format("{} needs an argument of type {}", call.Method->Name, TypeName(call.Method->Argument->Id)));
        call.Method->Invoke(*call.Target, call.FixedArgument ? call.FixedArgument.get() : argument);
    }
}

} // namespace Platform
