// Handlers and lists of them. A handler is (receiver, method), and goes when its receiver does.
#pragma once

#include "platform/reflect/Object.h"
#include "platform/scene/Recycled.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

namespace Platform {

template<class Signature>
class Handler;

/// A method of a live Object. The method takes the signature's arguments, or none.
template<class Result, class... Args>
class Handler<Result(Args...)> {
public:
    Handler() = default;

    template<std::derived_from<Object> Receiver, class Method>
        requires std::is_member_function_pointer_v<Method>
    Handler(Receiver* receiver, Method method)
        : m_receiver(receiver->Identity()), m_target(receiver), m_callMethod(&CallMethod<Receiver, Method>) {
        static_assert(sizeof method == sizeof m_method);
        std::memcpy(m_method.data(), &method, sizeof method);
    }

    /// A function that lives as long as the receiver. It equals no other handler: remove it by its receiver.
    template<class Function>
        requires(!std::is_member_function_pointer_v<Function>)
    Handler(const Object* receiver, Function function) : m_receiver(receiver->Identity()) {
        m_function = [function = std::move(function)]([[maybe_unused]] Args... args) mutable -> Result {
            if constexpr (std::is_invocable_v<Function&, Args...>)
                return static_cast<Result>(function(std::forward<Args>(args)...));
            else
                return static_cast<Result>(function());
        };
    }

    /// False when empty, and once the receiver is gone.
    explicit operator bool() const { return m_receiver.IsAlive(); }
    ObjectHandle ReceiverIdentity() const { return m_receiver; }

    /// Gives a default result when there is nobody to call.
    Result operator()(Args... args) const {
        if (!*this)
            return Result();
        if (m_callMethod)
            return m_callMethod(*this, std::forward<Args>(args)...);
        return m_function(std::forward<Args>(args)...);
    }

    bool operator==(const Handler& other) const {
        return m_receiver == other.m_receiver && m_method == other.m_method && m_method != MethodBytes{};
    }

private:
    using MethodBytes = std::array<std::byte, sizeof(void (Object::*)())>;

    /// A method is kept as its receiver and its bytes, and called through this, so that making a handler of one
    /// allocates nothing.
    template<class Receiver, class Method>
    static Result CallMethod(const Handler& handler, [[maybe_unused]] Args... args) {
        Method method;
        std::memcpy(&method, handler.m_method.data(), sizeof method);
        auto* receiver = static_cast<Receiver*>(const_cast<void*>(handler.m_target));
        if constexpr (std::is_invocable_v<Method, Receiver*, Args...>)
            return static_cast<Result>((receiver->*method)(std::forward<Args>(args)...));
        else
            return static_cast<Result>((receiver->*method)());
    }

    ObjectHandle m_receiver;
    MethodBytes m_method{};
    const void* m_target = nullptr;
    Result (*m_callMethod)(const Handler&, Args...) = nullptr;
    std::function<Result(Args...)> m_function;
};

/// Handlers in the order of their adding. A dispatch in progress keeps the list it began with: a change while one runs
/// goes to a copy. The list changes in place otherwise, and the copies are of recycled memory, so that adding and
/// removing handlers as before allocates nothing.
template<class Signature>
class HandlerList {
public:
    using Entry = Handler<Signature>;
    using List = std::vector<Entry, RecycledAllocator<Entry>>;
    using Entries = std::shared_ptr<const List>;

    /// The same handler may be added twice, and is then called twice.
    void Add(Entry handler) {
        Change([&](List& list) { list.push_back(std::move(handler)); });
    }
    void Add(auto* receiver, auto callable) { Add(Entry(receiver, std::move(callable))); }

    void AddOnce(Entry handler) {
        if (!Contains(handler))
            Add(std::move(handler));
    }
    void AddOnce(auto* receiver, auto method) { AddOnce(Entry(receiver, method)); }

    /// Takes out the latest equal handler, if there is one.
    void Remove(const Entry& handler) {
        if (Contains(handler))
            Change([&](List& list) {
                if (const auto found = std::find(list.rbegin(), list.rend(), handler); found != list.rend())
                    list.erase(std::next(found).base());
            });
    }
    void Remove(auto* receiver, auto method) { Remove(Entry(receiver, method)); }

    void RemoveAll(const Object* receiver) {
        Change([&](List& list) {
            std::erase_if(list, [&](const Entry& entry) { return entry.ReceiverIdentity() == receiver->Identity(); });
        });
    }
    void Clear() { m_entries = nullptr; }

    bool Contains(const Entry& handler) const {
        return m_entries && std::find(m_entries->begin(), m_entries->end(), handler) != m_entries->end();
    }
    bool IsEmpty() const { return Count() == 0; }
    /// Of those whose receivers live.
    int Count() const {
        int count = 0;
        for (size_t i = 0; m_entries && i < m_entries->size(); ++i)
            count += static_cast<bool>((*m_entries)[i]);
        return count;
    }

    /// The handlers as they are now, for a caller that runs them by itself. Never null.
    Entries Snapshot() const { return m_entries ? m_entries : MakeList(); }

    /// A handler may destroy the list itself.
    template<class... Args>
    void Raise(Args&&... args) const {
        if (const Entries entries = m_entries)
            for (const Entry& handler : *entries)
                handler(args...);
    }

private:
    static std::shared_ptr<List> MakeList() { return std::allocate_shared<List>(RecycledAllocator<List>()); }

    /// Drops the handlers whose receivers have gone, then edits.
    void Change(auto edit) {
        const auto gone = [](const Entry& entry) { return !entry; };
        if (m_entries && m_entries.use_count() == 1) {
            std::erase_if(*m_entries, gone);
            edit(*m_entries);
            return;
        }
        // Held by a dispatch or a snapshot too, or not yet made.
        std::shared_ptr<List> list = MakeList();
        if (m_entries) {
            list->reserve(m_entries->capacity());
            std::remove_copy_if(m_entries->begin(), m_entries->end(), std::back_inserter(*list), gone);
        }
        edit(*list);
        m_entries = std::move(list);
    }

    std::shared_ptr<List> m_entries;
};

template<class... Args>
using Signal = HandlerList<void(Args...)>;

} // namespace Platform
