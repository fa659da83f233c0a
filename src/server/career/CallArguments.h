// How the career's server functions read their arguments and refuse what they cannot take: a reader of the fields of
// a call's JSON object by their exact names, whose complaints name the field, and the wrapper that turns such a
// complaint into an answer. A function reads and checks everything before it writes, so a refusal changes nothing.
//
//     return Refusable([&] {
//         const Arguments use(args, "UseItem");
//         const std::string id = use.Id("ItemId");   // "UseItem.ItemId is missing", code 31
//         ...
//     });
#pragma once

#include "server/backend/JsonText.h"
#include "server/career/CareerFunctions.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Orvo::Server::Career {

inline constexpr std::int64_t MaxBalance = std::numeric_limits<std::int32_t>::max(); ///< The client keeps an int.
inline constexpr size_t MaxIdLength = 128;

/// Arguments that a function cannot take. Thrown before anything is written.
struct Refusal {
    CareerCode Code;
    std::string Message;
};

class Arguments {
public:
    Arguments(const nlohmann::json& args, std::string where, CareerCode code = CareerCode::InvalidArguments)
        : m_args(args), m_where(std::move(where)), m_code(code) {
        if (!m_args.is_object())
            throw Refusal{m_code, m_where + " must be a JSON object"};
    }

    std::string Id(const char* name) const { return IdIn(At(name), name); }
    /// None for a missing or null field.
    std::optional<std::string> OptionalId(const char* name) const {
        if (!m_args.contains(name) || m_args[name].is_null())
            return std::nullopt;
        return IdIn(m_args[name], name);
    }
    bool Flag(const char* name, bool fallback) const {
        if (!m_args.contains(name) || m_args[name].is_null())
            return fallback;
        if (!m_args[name].is_boolean())
            Fail(name, "must be true or false");
        return m_args[name].get<bool>();
    }
    std::int64_t Integer(const char* name, std::int64_t low, std::int64_t high) const {
        const nlohmann::json& value = At(name);
        if (!value.is_number_integer() || value.get<std::int64_t>() < low || value.get<std::int64_t>() > high)
            Fail(name, fmt::format("must be a whole number from {} to {}", low, high));
        return value.get<std::int64_t>();
    }
    double Amount(const char* name) const {
        const nlohmann::json& value = At(name);
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0)
            Fail(name, "must be a number, 0 or more");
        return value.get<double>();
    }
    /// A list of ids, each checked as Id checks one, of at most `maxCount`.
    std::vector<std::string> Ids(const char* name, size_t maxCount) const {
        const nlohmann::json& list = At(name);
        if (!list.is_array() || list.size() > maxCount)
            Fail(name, fmt::format("must be a list of at most {} ids", maxCount));
        std::vector<std::string> ids;
        for (const nlohmann::json& id : list)
            ids.push_back(IdIn(id, name));
        return ids;
    }
    Arguments Record(const char* name) const { return Arguments(At(name), m_where + "." + name, m_code); }
    const nlohmann::json& At(const char* name) const {
        const auto found = m_args.find(name);
        if (found == m_args.end())
            Fail(name, "is missing");
        return *found;
    }
    [[noreturn]] void Fail(const char* name, const std::string& what) const {
        throw Refusal{m_code, fmt::format("{}.{} {}", m_where, name, what)};
    }

private:
    std::string IdIn(const nlohmann::json& value, const char* name) const {
        if (!value.is_string() || value.get_ref<const std::string&>().empty() ||
            value.get_ref<const std::string&>().size() > MaxIdLength)
            Fail(name, fmt::format("must be a text of 1 to {} characters", MaxIdLength));
        return value.get<std::string>();
    }

    const nlohmann::json& m_args;
    std::string m_where;
    CareerCode m_code;
};

/// The function's answer, or the refusal that it threw.
template<class Function>
nlohmann::json Refusable(Function function) {
    try {
        return function();
    } catch (const Refusal& refusal) {
        return Answer(refusal.Code, refusal.Message);
    }
}

/// Adds without passing the client's range; a balance already past it is left alone.
inline void Pay(CareerStore& store, const std::string& code, std::int64_t amount) {
    const std::int64_t room = std::max<std::int64_t>(0, MaxBalance - store.Currency(code));
    if (const std::int64_t paid = std::clamp<std::int64_t>(amount, 0, room); paid > 0)
        store.AddCurrency(code, paid);
}

/// A text as the JSON that internal data keeps it in.
inline std::string Text(const std::string& text) {
    return nlohmann::json(text).dump();
}

/// The text that such a record holds; none without one.
inline std::optional<std::string> TextOf(const std::optional<std::string>& record) {
    if (!record)
        return std::nullopt;
    const nlohmann::json value = ParseJson(*record);
    return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

} // namespace Orvo::Server::Career
