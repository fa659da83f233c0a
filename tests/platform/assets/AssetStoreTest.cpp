/*
 * Exercises the way from text to live objects: reflected classes are filled from YAML, templates
 * are instantiated, data assets are shared, and faults are reported with their place. The small
 * classes at the top exist for these tests and cover the kinds of field that can be described,
 * such as enums, optional values, references, polymorphic records, maps and call lists. The last
 * tests go below that, to the class descriptions themselves and to the tree that YAML, JSON and
 * the packed form have in common.
 */
#include "platform/reflect/ReflectMore.h"
#include "platform/scene/CallList.h"
#include "support/RuntimeTest.h"

#include <map>

namespace Platform {
namespace {

using testing::HasSubstr;

enum class Finish { Matt = 1, Gloss = 2 };
REFLECT_ENUM(Finish, Matt, Gloss);

// Match lets one paint point to another, and so lets two of them form a ring.
struct Paint : DataAsset {
    Finish Coat = Finish::Matt;
    int Layers = 1;
    Asset<Paint> Match;
};
REFLECT(Paint, DataAsset) {
    FIELD(Coat);
    FIELD(Layers);
    FIELD(Match);
}

// The virtual functions make the class polymorphic, so a list of Fittings can hold a Bolt and a
// test can cast it back.
struct Fitting {
    virtual ~Fitting() = default;
    Ref<Transform> At;
};
REFLECT(Fitting) {
    FIELD(At);
}

struct Bolt : Fitting {
    std::optional<float> Torque;
};
REFLECT(Bolt, Fitting) {
    FIELD(Torque);
}

// Doubled is not described, so data cannot set it. It shows that OnLoaded runs after the fields
// are filled: a Count of 4 gives 8.
struct Gadget : Component {
    void Add(int amount) { Count += amount; }
    void OnLoaded() override { Doubled = 2 * Count; }

    int Count = 0;
    int Doubled = 0;
    Ref<Gadget> Other;
    Asset<Paint> Look;
    std::vector<std::shared_ptr<Fitting>> Fittings;
    std::map<std::string, Vec3> Points;
    CallList OnUse;
};
REFLECT(Gadget, Component) {
    FIELD(Count);
    FIELD(Other);
    FIELD(Look);
    FIELD(Fittings);
    FIELD(Points);
    FIELD(OnUse);
    METHOD(Add);
}

using AssetStoreTest = RuntimeTest;

// Paths such as Arm/Hand must lead into the instance they belong to and not into the template or
// the other copy. An entry that names a class makes that class, here a Bolt; one that starts with
// a field makes a plain Fitting.
TEST_F(AssetStoreTest, EachInstanceGetsItsOwnReferencesAndRecords) {
    const auto tree = LoadText<Template>(R"(
        Gadget:
          Other: Arm
          Fittings: [{Bolt: {At: Arm/Hand, Torque: 5}}, {At: .}]
          OnUse: [{target: Arm, call: Add, with: 2}, {target: Arm, call: Add}]
        children:
          Arm:
            Gadget: {Count: 4, Other: /}
            children: {Hand: {position: [1, 2, 3]}}
    )");
    const Ref<Gadget> first = tree->Instantiate()->GetComponent<Gadget>();
    const Ref<Gadget> second = tree->Instantiate()->GetComponent<Gadget>();

    EXPECT_EQ(first->Other->Other, first);
    EXPECT_EQ(second->Other->Doubled, 8);
    const auto& bolt = dynamic_cast<Bolt&>(*second->Fittings[0]);
    EXPECT_EQ(bolt.Torque, 5.0f);
    EXPECT_EQ(&bolt.At->Owner().Root(), &second->Owner());
    EXPECT_EQ(bolt.At->Position(), Vec3(1, 2, 3));

    // The first call has its own argument, 2, and the second takes the 10 given to Invoke, so 4
    // becomes 16. The other instance keeps its 4.
    first->OnUse.Invoke(10);
    EXPECT_EQ(first->Other->Count, 16);
    EXPECT_EQ(second->Other->Count, 4);
}

// The map is merged key by key, so Points holds both a and b, and Count keeps the base's 1.
// Gadget#2 adds a second component, Cord is taken out, and the path Lamp/Bulb reaches into the
// base to set 60.
TEST_F(AssetStoreTest, ATemplateStatesOnlyWhatDiffersFromItsBase) {
    WriteFile("lamp.yaml",
              "Gadget: {Count: 1, Other: Bulb, Points: {a: [1, 0, 0]}}\nchildren: {Bulb: {Gadget: {}}, Cord: {}}");
    const Ref<SceneObject> desk = Spawn(R"(
        children:
          Lamp:
            base: lamp
            Gadget: {Points: {b: [0, 1, 0]}}
            Gadget#2: {enabled: false}
            children: {Cord: remove}
          Lamp/Bulb: {Gadget: {Count: 60}}
    )");
    const auto gadgets = desk->FindChild("Lamp")->GetComponents<Gadget>();
    ASSERT_EQ(gadgets.size(), 2u);
    EXPECT_EQ(gadgets[0]->Count, 1);
    EXPECT_EQ(gadgets[0]->Points.size(), 2u);
    EXPECT_EQ(gadgets[0]->Other->Count, 60);
    EXPECT_FALSE(gadgets[1]->IsEnabled());
    EXPECT_FALSE(desk->FindChild("Lamp/Cord"));
    // The changes belong to the desk alone: the lamp's own Bulb still counts 0.
    EXPECT_EQ(Assets().Load<Template>("lamp")->GetComponent<Gadget>()->Other->Count, 0);
}

// Wine takes Layers and Match from Red, Red matches blue, and blue matches Red, which closes a
// ring. Holding Wine through the instance is enough to keep all three.
TEST_F(AssetStoreTest, DataAssetsAreSharedMayBeCyclicAndOutliveUnusedResources) {
    WriteFile("paints.yaml",
              "class: Paint\nassets:\n  Red: {Layers: 3, Match: blue}\n  Wine: {base: Red, Coat: Gloss}");
    WriteFile("blue.yaml", "class: Paint\nMatch: paints#Red");
    // A Ref does not keep its object alive, and no Asset is kept here, so the template can be
    // freed below while the instance lives on.
    const Ref<Template> tree = LoadText<Template>("Gadget: {Look: paints#Wine}").Get();
    const Ref<Gadget> instance = tree->Instantiate()->GetComponent<Gadget>();
    const Ref<Paint> red = Assets().Load<Paint>("paints[Red]").Get();

    Assets().ReleaseUnused();

    EXPECT_FALSE(tree);
    EXPECT_EQ(instance->Look->AssetName(), "Wine");
    EXPECT_EQ(instance->Look->Layers, 3);
    EXPECT_EQ(instance->Look->Match->Match.Get(), red.Get());
    // Match is written as the key of its file; writing its content instead would never end,
    // because of the ring.
    EXPECT_EQ(ToJson(*Clone(instance->Look)), R"({"Coat":"Gloss","Layers":3,"Match":"blue"})");

    Restart();
    EXPECT_FALSE(red) << "assets that hold each other must still be freed";
}

TEST_F(AssetStoreTest, BadDataIsReportedWithFileAndLine) {
    // Together with the last case this makes a circle: bad contains other, which contains bad. The
    // error is reported in the file where the circle closes.
    WriteFile("other.yaml", "children: {Again: {base: bad}}");
    // Each text is paired with a part of the message it must cause. 5000000000 is beyond a 32-bit
    // int. The layer case has two faults and expects both in one message, so loading must not give
    // up at the first.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"name: A\nGadget: {Count: [1}", "bad.yaml:2: "},
        {"name: A\nWidget: {}", "bad.yaml:2: Widget: unknown component class"},
        {"Gadget:\n  Cuont: 1", "bad.yaml:2: Cuont: Gadget has no field"},
        {"Gadget:\n  Count: many", "bad.yaml:2: Count: expected a whole number"},
        {"Gadget:\n  Count: 5000000000", "bad.yaml:2: Count: the number is out of range"},
        {"Gadget:\n  Count: 1\n  Count: 2", "bad.yaml:3: the key 'Count' appears twice"},
        {"Gadget:\n  Other: Nobody", "bad.yaml:2: Other: there is no object 'Nobody'"},
        {"Gadget:\n  Other: Plain\nchildren: {Plain: {}}", "bad.yaml:2: Other: 'Plain' has no Gadget"},
        {"Gadget:\n  Look: nowhere", "bad.yaml:2: there is no file nowhere.yaml"},
        {"Gadget:\n  Look: {Coat: Satin}", "bad.yaml:2: Coat: 'Satin' is not one of: Matt, Gloss"},
        {"Gadget:\n  Fittings: [{Rivet: {}}]", "bad.yaml:2: unknown class or field 'Rivet'"},
        {"Gadget:\n  OnUse: [{target: ., call: Explode}]", "bad.yaml:2: call: the target has no method"},
        {"Gadget: {Count: x}\nlayer: Attic", "bad.yaml:2: layer: unknown layer 'Attic'\nbad.yaml:1: Count"},
        {"children:\n  Inner: {base: other}", "other.yaml:1: base: bad.yaml contains itself"},
    };
    for (const auto& [yaml, complaint] : cases) {
        WriteFile("bad.yaml", yaml);
        EXPECT_THAT([] { Assets().Load("bad"); }, testing::ThrowsMessage<DataError>(HasSubstr(complaint))) << yaml;
        // Packed as the bake packs a bundle's files, it is reported at the same lines.
        std::string packed;
        try {
            packed = DataNode::ParseYaml(yaml, "bad.yaml").ToPacked();
        } catch (const DataError&) {
            // Text that is not valid YAML, like the unclosed bracket of the first case, has no
            // tree to pack and was checked as text only.
            continue;
        }
        // The packed bytes go under the same name, so the loader must tell the two forms apart by
        // their content.
        WriteFile("bad.yaml", packed);
        EXPECT_THAT([] { Assets().Load("bad"); }, testing::ThrowsMessage<DataError>(HasSubstr(complaint)))
            << "packed " << yaml;
    }
    EXPECT_FALSE(Assets().Exists("../data/settings/runtime"));
}

// Classes that another file describes further: one whose further fields are described before the class, one after.
struct Hull {
    int Length = 0;
    int Mast = 0;
};
// Stands before the class's own description on purpose. Within one source file these run from top
// to bottom, so swapping them would leave this order untested.
REFLECT_MORE(Hull) {
    FIELD(Mast);
}
REFLECT(Hull) {
    FIELD(Length);
}

struct Keel {
    int Depth = 0;
    int Ballast = 0;
};
REFLECT(Keel) {
    FIELD(Depth);
}
REFLECT_MORE(Keel) {
    FIELD(Ballast);
}

// The order of the fields is left open, as it may depend on which description ran first. The Hull
// read from data shows that fields from both places are also filled, not just listed.
TEST(ClassInfo, FieldsDescribedElsewhereJoinTheClasssOwnWhicheverIsDescribedFirst) {
    const auto names = [](const std::type_info& id) {
        std::vector<std::string_view> fields;
        for (const FieldInfo& field : ClassInfo::Get(id).Fields)
            fields.push_back(field.Name);
        return fields;
    };
    EXPECT_THAT(names(typeid(Hull)), testing::UnorderedElementsAre("Length", "Mast"));
    EXPECT_THAT(names(typeid(Keel)), testing::UnorderedElementsAre("Depth", "Ballast"));
    const Hull hull = FromData<Hull>(DataNode::ParseYaml("{Length: 12, Mast: 9}", "hull"));
    EXPECT_EQ(hull.Length, 12);
    EXPECT_EQ(hull.Mast, 9);
}

TEST(DataNode, PacksIntoTheSameTreeAndRefusesDamage) {
    // Chosen to hold a bit of each kind: an anchor and its alias, a quoted text, a null, an empty
    // text, a text of several lines, an empty list and a key without a value.
    const DataNode tree = DataNode::ParseYaml(
        "a: &x {b: [1, 'two', ~], c: \"\"}\nd: *x\n\nlong: |\n  two\n  lines\nempty: []\nlast:\n", "tree.yaml");
    const std::string packed = tree.ToPacked();
    ASSERT_TRUE(DataNode::IsPacked(packed));
    // Node for node the same kinds, keys, texts and places.
    const auto children = [](const DataNode& node) {
        return node.IsMap() ? node.Entries() : node.IsList() ? node.Items() : std::span<const DataNode>();
    };
    // A std::function, because a plain lambda cannot call itself by name. The sizes are asserted
    // before the loop, so the second tree is not indexed past its end.
    const std::function<void(const DataNode&, const DataNode&)> same = [&](const DataNode& one, const DataNode& other) {
        ASSERT_EQ(std::tuple(one.GetKind(), one.Key(), one.Origin()),
                  std::tuple(other.GetKind(), other.Key(), other.Origin()));
        if (one.IsScalar())
            EXPECT_EQ(one.AsText(), other.AsText());
        ASSERT_EQ(children(one).size(), children(other).size());
        for (size_t i = 0; i < children(one).size(); ++i)
            same(children(one)[i], children(other)[i]);
    };
    same(tree, DataNode::ParsePacked(packed, "tree.yaml"));
    // The key "long" is on the fourth line of the text, the blank one included, and the packed
    // form has to remember that.
    EXPECT_EQ(DataNode::ParsePacked(packed, "tree.yaml").At("long").Origin(), "tree.yaml:4");

    for (size_t size = 0; size < packed.size(); ++size)
        EXPECT_THROW(DataNode::ParsePacked(packed.substr(0, size), "tree.yaml"), DataError) << size;
    DataNode deep;
    // Wraps the list in another one 300 times. Packing it works, but reading it back is refused
    // for its depth.
    for (int depth = 0; depth < 300; ++depth)
        deep = DataNode::List({deep});
    // One byte too many, too deep a tree, and plain YAML that was never packed.
    for (const std::string& damaged : {packed + "x", deep.ToPacked(), tree.ToYaml()})
        EXPECT_THROW(DataNode::ParsePacked(damaged, "tree.yaml"), DataError);
}

// Each value could change its type on the way: unquoted, "a: #b" would be read as a map with a
// comment, and the empty text could turn into null. Comparing the JSON exactly also proves that
// the order of the keys is kept.
TEST(DataNode, SurvivesYamlAndJson) {
    const std::string json =
        R"({"text":"a: #b","number":-1.5,"on":true,"none":null,"list":[[1,2],{"k":""}],"empty":{}})";
    EXPECT_EQ(DataNode::ParseYaml(DataNode::ParseJson(json).ToYaml(), "copy").ToJson(), json);
    EXPECT_THROW(DataNode::ParseJson("{\"a\":"), DataError);
    // The brackets are balanced, so it is the depth of 100,000 that must be refused, before it
    // uses up the stack.
    EXPECT_THROW(DataNode::ParseJson(std::string(100'000, '[') + std::string(100'000, ']')), DataError);
}

} // namespace
} // namespace Platform
