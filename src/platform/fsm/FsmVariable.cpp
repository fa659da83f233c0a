/*
 * Reads and copies the values of variables, which carry their kind at run time as the index of a
 * variant's alternative. Reading turns a kind's name into that index, makes a zero value of it and
 * then fills it in. Copying goes through a map from originals to twins, so that copied fields
 * follow their variables into the copy.
 */
#include "platform/fsm/FsmVariable.h"

#include <fmt/ranges.h>

namespace Platform {
namespace {

using Variant = decltype(FsmValue::Held);

/// In the order of the variant's alternatives.
constexpr std::array<std::string_view, std::variant_size_v<Variant>> KindNames{"bool",  "int",   "float",  "text",
                                                                               "color", "curve", "object", "asset"};

template<size_t... Index>
Variant ZeroOfKind(size_t kind, std::index_sequence<Index...>) {
    // Builds a zero of each kind and picks one, since in_place_index needs its index at compile
    // time. The kind must be in range.
    return std::array{Variant(std::in_place_index<Index>)...}[kind];
}

} // namespace

std::string_view FsmValue::Kind() const {
    return KindNames[Held.index()];
}

void ReadValue(FsmValue& value, const DataNode& node, ReadContext& context) {
    // `{int: 3}` gives the entry with the key `int`; plain `int` gives none and keeps the zero. A
    // map of two entries yields an empty name, which is no kind.
    const DataNode* content = node.IsMap() && node.Entries().size() == 1 ? &node.Entries()[0] : nullptr;
    const auto kind = std::ranges::find(KindNames, content ? content->Key() : node.IsScalar() ? node.AsText() : "");
    if (kind == KindNames.end())
        node.Fail(
            fmt::format("a variable is its kind or {{kind: value}}; the kinds are {}", fmt::join(KindNames, ", ")));

    value.Held = ZeroOfKind(kind - KindNames.begin(), std::make_index_sequence<KindNames.size()>());
    if (content)
        std::visit([&](auto& held) { ReadData(held, *content, context); }, value.Held);
}

void CopyValue(FsmValue& to, const FsmValue& from, const CloneMap& map) {
    // The target takes on the source's kind before the content is copied.
    std::visit([&]<class T>(const T& held) { CopyData(to.Held.emplace<T>(), held, map); }, from.Held);
}

std::shared_ptr<FsmVariable> Detail::TwinOf(const std::shared_ptr<FsmVariable>& variable, const CloneMap& map) {
    const auto twin = variable ? map.find(variable.get()) : map.end();
    // A variable without a twin in the map stays shared with the original; null stays null.
    return twin == map.end() ? variable : std::static_pointer_cast<FsmVariable>(twin->second->shared_from_this());
}

} // namespace Platform
