/*
 * Shows the quests of the game database as rows, in a plain status list and in a list that plays
 * the completion of a rewarded quest. Both lists set the quests table as their source before the
 * base OnInit runs, and each row's Setup turns one quest into title, description, difficulty,
 * reward and progress. Descriptions go through QuestDescription, which formats localized patterns
 * with a custom fmt formatter that can convert lengths. In the reward list, OnInit then starts a
 * step that finds the quest's row, animates it, waits and raises the event for the detail.
 */
#include "screens/rewards/QuestListViews.h"

#include "career/rewards/RewardsPresentationState.h"
#include "db/VKZGameDBSystem.h"
#include "platform/animation/animator/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/controls/Slider.h"
#include "screens/common/ChosenUnits.h"
#include "screens/common/ScreenText.h"
#include "screens/rewards/RewardsPresentationViews.h"

#include <charconv>
#include <cmath>
#include <fmt/args.h>
#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

/// A quest's argument, with what a length needs to be shown in the player's units.
struct QuestArgument {
    // Either the localized text of the argument or, when it is no text id, the argument itself.
    std::string Text;
    // Not owned: the unit system must outlive the formatting. Null means that no conversion is
    // possible.
    const VKZDBUnitSystem* Units = nullptr;
    std::string Unit;
};

} // namespace
} // namespace Orvo::VKZ

/// `{}` shows the argument as it stands, `{:km}` as a length in kilometres.
template<>
struct fmt::formatter<Orvo::VKZ::QuestArgument> {
    // Set by parse and read by format, once for each placeholder.
    bool Kilometres = false;

    // Parsing must end at the closing brace. Anything but "km" before it, such as a lone "k",
    // throws; QuestDescription catches that and shows the raw pattern.
    constexpr auto parse(fmt::format_parse_context& context) {
        auto at = context.begin();
        if (at != context.end() && *at == 'k' && at + 1 != context.end() && at[1] == 'm') {
            Kilometres = true;
            at += 2;
        }
        if (at != context.end() && *at != '}')
            throw fmt::format_error("a quest's argument takes no format but km");
        return at;
    }

    // The text is shown unchanged when km was not asked for, when there is no unit system, or when
    // it is not a number to its very end: "5 laps" stops at the space and stays as it is.
    auto format(const Orvo::VKZ::QuestArgument& argument, fmt::format_context& context) const {
        double kilometres = 0.0;
        const char* end = argument.Text.data() + argument.Text.size();
        if (!Kilometres || !argument.Units || std::from_chars(argument.Text.data(), end, kilometres).ptr != end)
            return fmt::format_to(context.out(), "{}", argument.Text);
        // To the metre first, so that a whole target in the unit of its own stays whole rather than rising by one.
        const double length = std::round(kilometres * 1000.0 * argument.Units->LengthConversionFromM * 1000.0) / 1000.0;
        // With a factor of 0.001, 5 km may come out as 5.0000002, which the rounding above brings
        // back to 5 before ceil can make it 6. With 0.000621371 it is 3.107, shown as 4.
        return fmt::format_to(context.out(), "{} {}", static_cast<long long>(std::ceil(length)), argument.Unit);
    }
};

namespace Orvo::VKZ {

REFLECT(QuestItemController, BaseListItemViewController) {
    FIELD(m_TitleText);
    FIELD(m_DescriptionText);
    FIELD(m_DifficultyText);
    FIELD(m_Effort);
    FIELD(m_ProgressBar);
    FIELD(m_CanvasGroupCompleted);
    FIELD(m_CompletionText);
    FIELD(m_QuestStrings);
    FIELD(unitSetting);
    FIELD(m_RewardImage);
    FIELD(RewardSmallImg);
    FIELD(RewardMedImg);
    FIELD(RewardLargeImg);
}

REFLECT(VKZQuestRewardItemViewController, QuestItemController) {
    FIELD(m_Animator);
    FIELD(rewardGameObjects);
    FIELD(xpSprite);
    FIELD(hardCurrencySprite);
    FIELD(softCurrencySprite);
}

REFLECT(VKZQuestRewardsViewController, ListViewController) {
    FIELD(GotoQuestDetail);
    FIELD(AnimationTime);
}

REFLECT(QuestsStatusViewController, ListViewController) {}

namespace {

// Both lists and AnimateCurrentItem use this table, so the rewarded quest is looked up in the same
// source that the rows come from.
Asset<VKZQuestsDBTable> QuestsTable() {
    const Ref<GameDBSystem> db = GameDBSystem::Instance();
    if (!db)
        throw MissingReference("There is no game database to list the quests of");
    return db->QuestsTable();
}

// How a difficulty is shown: the filled share of the effort image and the text id of its name.
struct DifficultyLook {
    float Fill;
    std::string_view TextId;
};

// HARD leaves the switch for the last return, which also covers a value outside the enumeration.
// With no default case, a compiler can warn when a new difficulty is left out.
DifficultyLook LookOf(QuestDifficulty difficulty) {
    switch (difficulty) {
    case QuestDifficulty::EASY: return {0.33f, "ui_quest_difficulty_easy"};
    case QuestDifficulty::MEDIUM: return {0.66f, "ui_quest_difficulty_medium"};
    case QuestDifficulty::HARD: break;
    }
    return {1.0f, "ui_quest_difficulty_hard"};
}

} // namespace

std::string QuestDescription(const QuestDefinition& definition, const Asset<ObjectIdSettingsVariable>& unitSetting) {
    // A target of one reads in the singular where the description has a form for it ("Win 1 race").
    std::string pattern;
    const bool one = definition.DescriptionArgs.size() == 1 && definition.DescriptionArgs.front() == "1";
    // For a single "1" the ".One" form is tried first, and the plain id only if that has no text.
    // With the arguments "1" and "5" the plain form is used straight away.
    if (!(one && Localized(ObjectId(definition.DescriptionObjectId + ".One"), pattern)) &&
        !Localized(ObjectId(definition.DescriptionObjectId), pattern))
        return {};
    if (definition.DescriptionArgs.empty())
        return pattern;
    // Kept in a local for the whole call, because each QuestArgument holds only a raw pointer to
    // it.
    const Asset<VKZDBUnitSystem> units = ChosenUnits(unitSetting);
    std::string unit;
    if (units)
        Localized(units->LengthUnitId, unit);
    // The number of arguments is known only at run time, so they are collected in a store, which
    // keeps its own copies.
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    for (const std::string& argument : definition.DescriptionArgs) {
        // The backend sends the quests' targets as they stand ("5"): an argument that is no text id is shown as it
        // is, rather than as nothing.
        std::string text;
        arguments.push_back(QuestArgument{Localized(ObjectId(argument), text) ? text : argument, units.Get(), unit});
    }
    try {
        return fmt::vformat(pattern, arguments);
    } catch (const fmt::format_error&) {
        // A pattern that asks for more arguments than there are, or uses an unknown format, is
        // shown with its placeholders rather than failing the row.
        return pattern;
    }
}

// An item.

void QuestItemController::Setup(Asset<IModel> data, int index) {
    m_Item = data.As<VKZQuestDBItem>();
    if (!m_Item)
        throw MissingReference(Describe() + ": a quest list's item is no quest");
    m_Index = index;
    const QuestDefinition& definition = m_Item->Definition;

    std::string text;
    // A position beyond the titles, or a title without text, leaves the label as it was.
    if (index >= 0 && index < std::ssize(m_QuestStrings) && Localized(m_QuestStrings[index], text))
        SetText(m_TitleText, text);
    // This lookup only tests that a text exists; QuestDescription would return an empty string
    // otherwise and blank the label.
    if (std::string description; Localized(ObjectId(definition.DescriptionObjectId), description))
        SetText(m_DescriptionText, QuestDescription(definition, unitSetting));

    const DifficultyLook look = LookOf(definition.Difficulty);
    std::string difficulty;
    Localized(ObjectId(look.TextId), difficulty);
    SetText(m_DifficultyText, difficulty);
    if (m_Effort)
        m_Effort->SetFillAmount(look.Fill);

    // Any kind other than LARGE or MEDIUM gets the small image.
    if (m_RewardImage)
        m_RewardImage->SetSprite(definition.RewardKind == RewardKind::LARGE    ? RewardLargeImg
                                 : definition.RewardKind == RewardKind::MEDIUM ? RewardMedImg
                                                                               : RewardSmallImg);

    const QuestProgressData progress = m_Item->ProgressData.value_or(QuestProgressData{.QuestId = definition.Id});
    // Rounded down, so 0.999 shows 99% and a nearly finished quest does not read as 100%.
    SetText(m_CompletionText, fmt::format("{}%", static_cast<int>(std::floor(progress.Progress * 100.0f))));
    if (m_ProgressBar)
        m_ProgressBar->SetValueSilently(progress.Progress);
    if (m_CanvasGroupCompleted)
        m_CanvasGroupCompleted->SetAlpha(progress.Completed ? 1.0f : 0.0f);
}

// The base Setup must run first: it sets m_Item, or throws if the data is no quest, and the rest
// reads m_Item unchecked. The reward slots and the single reward image exclude each other, so each
// branch deals with the image explicitly.
void VKZQuestRewardItemViewController::Setup(Asset<IModel> data, int index) {
    QuestItemController::Setup(std::move(data), index);
    if (m_Item->QuestReward) {
        if (m_RewardImage)
            m_RewardImage->Owner().SetActive(false);
        SetupReward(*m_Item->QuestReward);
        return;
    }
    if (m_RewardImage)
        m_RewardImage->Owner().SetActive(true);
    for (const Ref<SceneObject>& slot : rewardGameObjects)
        SetActive(slot, false);
    // Without a reward, a quest that is not completed, or has no progress record, hides its
    // percentage and bar; a completed one keeps them.
    if (!m_Item->ProgressData || !m_Item->ProgressData->Completed) {
        if (m_CompletionText)
            m_CompletionText->Owner().SetActive(false);
        if (m_ProgressBar)
            m_ProgressBar->Owner().SetActive(false);
    }
}

void VKZQuestRewardItemViewController::SetupReward(const QuestReward& reward) {
    // The sprites go in as experience, soft, then hard currency, which is not the order the class
    // declares them in.
    FillQuestRewardSlots(reward, rewardGameObjects, {xpSprite, softCurrencySprite, hardCurrencySprite}, true, " x");
}

void VKZQuestRewardItemViewController::Animate() {
    if (!m_Animator)
        throw MissingReference(Describe() + ": a quest's item has no animator to play its completion");
    m_Animator->Play("QuestCompleted");
}

// The lists.

void VKZQuestRewardsViewController::OnInit() {
    const std::shared_ptr<RewardsPresentationState> presentation = CurrentRewardsPresentation();
    if (!presentation->QuestRewardState || !presentation->QuestRewardState->CurrentQuestReward)
        throw MissingReference(Describe() + ": no quest reward was taken");
    // Copied out, so the step started below does not depend on the presentation state keeping this
    // reward.
    const QuestReward reward = *presentation->QuestRewardState->CurrentQuestReward;
    SetDataSource(Asset<IDataSource>(QuestsTable()));
    ListViewController::OnInit();
    // Started last, because the step looks for the quest's row in the list set up above.
    StartStep(AnimateCurrentItem(reward));
}

// The reward is taken by value: the step can outlive OnInit, and a reference to that method's
// local would then dangle.
Step<> VKZQuestRewardsViewController::AnimateCurrentItem(QuestReward reward) {
    const Asset<VKZQuestDBItem> quest = QuestsTable()->GetItem(reward.GetId());
    const Ref<VKZQuestRewardItemViewController> item =
        quest ? GetItem(quest->GetId()).As<VKZQuestRewardItemViewController>() : nullptr;
    if (item) {
        // Set before centring, which works on the selected id. The rows ignore SetSelected, so
        // this does not change their look.
        SetSelectedId(quest->GetId());
        CenterSelectedItem();
        item->Animate();
    } else {
        Log::Warning("{}: the rewarded quest {} is not in the list", Describe(), reward.questId);
    }
    co_await WaitRealSeconds(AnimationTime);
    if (GotoQuestDetail)
        GotoQuestDetail->Raise();
}

void QuestsStatusViewController::OnInit() {
    SetDataSource(Asset<IDataSource>(QuestsTable()));
    ListViewController::OnInit();
}

} // namespace Orvo::VKZ
