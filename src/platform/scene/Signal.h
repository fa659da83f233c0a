// Handlers and lists of them. A handler is (receiver, method), and goes when its receiver does.
#pragma once

#include "platform/reflect/Object.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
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
    Handler(Receiver* receiver, Method method) : m_receiver(receiver->Identity()) {
        static_assert(sizeof method == sizeof m_method);
        std::memcpy(m_method.data(), &method, sizeof method);
        m_call = [receiver, method]([[maybe_unused]] Args... args) -> Result {
            if constexpr (std::is_invocable_v<Method, Receiver*, Args...>)
                return static_cast<Result>((receiver->*method)(std::forward<Args>(args)...));
            else
                return static_cast<Result>((receiver->*method)());
        };
    }

    /// A function that lives as long as the receiver. It equals no other handler: remove it by its receiver.
    template<class Function>
        requires(!std::is_member_function_pointer_v<Function>)
    Handler(const Object* receiver, Function function) : m_receiver(receiver->Identity()) {
        m_call = [function = std::move(function)]([[maybe_unused]] Args... args) mutable -> Result {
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
    Result operator()(Args... args) const { return *this ? m_call(std::forward<Args>(args)...) : Result(); }

    bool operator==(const Handler& other) const {
        return m_receiver == other.m_receiver && m_method == other.m_method && m_method != MethodBytes{};
    }

private:
    using MethodBytes = std::array<std::byte, sizeof(void (Object::*)())>;

    ObjectHandle m_receiver;
    MethodBytes m_method{};
    std::function<Result(Args...)> m_call;
};

/// Handlers in the order of their adding. A change replaces the whole list, so a dispatch in progress keeps the one it
/// began with and never allocates.
template<class Signature>
class HandlerList {
public:
    using Entry = Handler<Signature>;
    using Entries = std::shared_ptr<const std::vector<Entry>>;

    /// The same handler may be added twice, and is then called twice.
    void Add(Entry handler) {
        Change([&](std::vector<Entry>& list) { list.push_back(std::move(handler)); });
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
            Change([&](std::vector<Entry>& list) {
                if (const auto found = std::find(list.rbegin(), list.rend(), handler); found != list.rend())
                    list.erase(std::next(found).base());
            });
    }
    void Remove(auto* receiver, auto method) { Remove(Entry(receiver, method)); }

    void RemoveAll(const Object* receiver) {
        Change([&](std::vector<Entry>& list) {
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
    Entries Snapshot() const { return m_entries ? m_entries : std::make_shared<const std::vector<Entry>>(); }

    /// A handler may destroy the list itself.
    template<class... Args>
    void Raise(Args&&... args) const {
        if (const Entries entries = m_entries)
            for (const Entry& handler : *entries)
                handler(args...);
    }

private:
    void Change(auto edit) {
        auto list = std::make_shared<std::vector<Entry>>();
        for (size_t i = 0; m_entries && i < m_entries->size(); ++i)
            if ((*m_entries)[i])
                list->push_back((*m_entries)[i]);
        edit(*list);
        m_entries = std::move(list);
    }

    Entries m_entries;
};

template<class... Args>
using Signal = HandlerList<void(Args...)>;

} // namespace Platform
