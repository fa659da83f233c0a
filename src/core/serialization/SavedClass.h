// How a class says what of it is saved: once, in its source file, a line for each member.
//
//     SAVED_CLASS(Garage, "Orvo.VKZ.Garage", DataContainer) {   // a record has no base; a nested one is "Outer+Inner"
//         SAVED(Bikes);
//         SAVED_AS("<Favourite>k__BackingField", Favourite);
//         NOT_SAVED(Discount);                                  // needed only where its default is not zero
//     }
//
// A member is a bool, int, float, double, enumeration, text or ObjectId; a saved class, by value or by shared_ptr
// (which keeps identity, and may be null); a vector or a map of those; an optional text, vector or map, where null must
// differ from empty; or a variant of monostate, numbers and ObjectId. The names are part of the files that players
// have, so they never change. A member that the stream lacks is read as zero or null, not as its default, and one that
// the class lacks is passed over.
#pragma once

#include "core/serialization/SavedValues.h"
#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

template<class T>
class SavedClassBuilder {
public:
    using Self = T;

    explicit SavedClassBuilder(SavedClass& description) : m_description(description) {}

    template<auto Pointer>
    void Saved(std::string_view name) {
        using Codec = SavedCodec<std::remove_cvref_t<decltype(std::declval<T&>().*Pointer)>>;
        m_description.Members.push_back({name, &Codec::Type,
                                         [](const void* record, GraphWriter& writer) {
                                             return Codec::Write(static_cast<const T*>(record)->*Pointer, writer);
                                         },
                                         [](void* record, const Nrbf::Value& value, GraphReader& reader) {
                                             static_cast<T*>(record)->*Pointer = Codec::Read(value, reader);
                                         }});
        NotSaved<Pointer>();
    }

    template<auto Pointer>
    void NotSaved() {
        m_description.Clearers.push_back([](void* record) { static_cast<T*>(record)->*Pointer = {}; });
    }

private:
    SavedClass& m_description;
};

template<class T, class Base = void>
bool RegisterSavedClass(std::string_view name, void (*describe)(SavedClassBuilder<T>&)) {
    SavedClass& description = SavedClass::Register(name, typeid(T));
    if constexpr (!std::is_void_v<Base>) {
        description.BaseId = &typeid(Base);
        description.ToBase = [](void* record) -> void* { return static_cast<Base*>(static_cast<T*>(record)); };
    }
    if constexpr (requires(T& record, const ReadingContext& context) { record.DataContainerUpgrader(context); })
        description.BeforeFilling = [](void* record, const ReadingContext& context) {
            static_cast<T*>(record)->DataContainerUpgrader(context);
        };
    SavedClassBuilder<T> builder(description);
    describe(builder);
    return true;
}

} // namespace Orvo::Velmora

#define SAVED_CLASS(Class, name, ...)                                                                                  \
    static void PLATFORM_UNIQUE(DescribeSaved)(::Orvo::Velmora::SavedClassBuilder<Class>&);                            \
    [[maybe_unused]] static const bool PLATFORM_UNIQUE(saved) =                                                        \
        ::Orvo::Velmora::RegisterSavedClass<Class __VA_OPT__(, ) __VA_ARGS__>(name, &PLATFORM_UNIQUE(DescribeSaved));  \
    static void PLATFORM_UNIQUE(DescribeSaved)([[maybe_unused]] ::Orvo::Velmora::SavedClassBuilder<Class> & builder)

#define SAVED_AS(name, member) builder.Saved<&std::remove_reference_t<decltype(builder)>::Self::member>(name)
#define SAVED(member) SAVED_AS(#member, member)
#define NOT_SAVED(member) builder.NotSaved<&std::remove_reference_t<decltype(builder)>::Self::member>()
