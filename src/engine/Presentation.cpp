#include "engine/Presentation.h"

#include "engine/ModuleChoice.h"
#include "engine/NumberText.h"
#include "engine/StandardModules.h"
#include "engine/Translatable.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace gearmod {

namespace {

// A text of this unit with what fills its places.
Phrase Marked(const char *source, std::vector<std::string> args = {}) {
    return {.Context = "Presentation", .Source = source, .Args = std::move(args)};
}

// The range of the cone ratio, as a reader is told it.
std::vector<std::string> ConeRange() {
    return {FormatShortest(LeastConeRatio), FormatShortest(GreatestConeRatio)};
}

// How a result is shown: the value it takes of the state, fixed-point with width 5 and its
// decimals in the room of its place, and what is said beside it.
struct ResultRule {
    Role Shows;
    const char *Name; // marked for translation under "Presentation"
    double (*Value)(const DesignState &state);
    int Decimals;
    std::size_t Room;           // the characters its place holds
    const char *Unit = nullptr; // said after the value; nullptr: none
    bool Module = false;        // offers the standard modules at or above the value shown
    bool Ranged = false;        // warns outside LeastConeRatio .. GreatestConeRatio
};

constexpr std::array<ResultRule, RoleCount> ResultRules{{
    {.Shows = Role::ModuleFromBending,
     .Name = GM_TEXT("Presentation", "Module from bending"),
     .Value = [](const DesignState &s) { return s.mn_bend; },
     .Decimals = 3,
     .Room = 6,
     .Unit = "mm",
     .Module = true},
    {.Shows = Role::ModuleFromContact,
     .Name = GM_TEXT("Presentation", "Module from contact"),
     .Value = [](const DesignState &s) { return s.mn_cont; },
     .Decimals = 3,
     .Room = 6,
     .Unit = "mm",
     .Module = true},
    {.Shows = Role::Module,
     .Name = GM_TEXT("Presentation", "Module"),
     .Value = [](const DesignState &s) { return s.mn; },
     .Decimals = 3,
     .Room = 7,
     .Unit = "mm",
     .Module = true},
    {.Shows = Role::FaceWidth,
     .Name = GM_TEXT("Presentation", "Face width"),
     .Value = [](const DesignState &s) { return s.b; },
     .Decimals = 1,
     .Room = 6,
     .Unit = "mm"},
    {.Shows = Role::ConeFacewidthRatio,
     .Name = GM_TEXT("Presentation", "Cone facewidth ratio"),
     .Value = [](const DesignState &s) { return s.psi_L; },
     .Decimals = 3,
     .Room = 6,
     .Ranged = true},
}};

constexpr bool InRoleOrder() {
    for (std::size_t i = 0; i < RoleCount; ++i) {
        if (ResultRules[i].Shows != Roles[i] || static_cast<std::size_t>(Roles[i]) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InRoleOrder(), "a result's rule is found by its role");

const ResultRule &RuleOf(Role role) {
    return ResultRules[static_cast<std::size_t>(role)];
}

ResultView PresentResult(const ResultRule &rule, const DesignState &state, const DesignState &shown,
                         bool failed) {
    ResultView view;
    const double value = rule.Value(shown);
    // A result that is not zero is never shown as one.
    view.Text = FormatFitting(value, 5, rule.Decimals, rule.Room,
                              [value](double text) { return (text == 0) == (value == 0); });
    view.Name = rule.Name;
    if (rule.Module && !failed) {
        view.Hint = StandardModuleHintOfText(view.Text);
    }
    view.OutsideRange = rule.Ranged && ConeRatioOutsideRange(state);

    // The name, then the value as shown and its unit, which are no words.
    std::string said(std::string_view(view.Text).substr(
        std::min(view.Text.find_first_not_of(' '), view.Text.size())));
    said.insert(0, 1, ' ');
    if (rule.Unit != nullptr) {
        said += ' ';
        said += rule.Unit;
    }
    view.Reading = Marked(rule.Name);
    view.Reading += Plain(std::move(said));
    if (rule.Shows == Role::Module && !failed) {
        // The governing module offers the standard module to take: a reader hears the standard
        // modules with it, and its tooltip tells what the pair gets with each.
        const ModuleChoice choice = ChooseStandardModules(shown, view.Text);
        if (const Wording said = StandardModulesSaid(choice); !said.Empty()) {
            view.Reading += Plain("; ");
            view.Reading += said;
        }
        if (const Wording lines = ModuleChoiceLines(choice); !lines.Empty()) {
            view.Hint += Plain("\n");
            view.Hint += lines;
        }
    }
    if (view.OutsideRange) {
        view.Reading += Marked(GM_TEXT("Presentation", ", outside %1 to %2"), ConeRange());
    }
    return view;
}

} // namespace

std::string_view ResultName(Role role) {
    return RuleOf(role).Name;
}

std::size_t ResultRoom(Role role) {
    return RuleOf(role).Room;
}

bool ConeRatioOutsideRange(const DesignState &state) {
    // Comparisons with NaN are false, so testing for below or above instead would count a NaN as
    // inside.
    return !(state.psi_L >= LeastConeRatio && state.psi_L <= GreatestConeRatio);
}

const ResultView &Presentation::Result(Role role) const {
    return Results[static_cast<std::size_t>(role)];
}

const FieldView &Presentation::Field(int field) const {
    return Fields.at(static_cast<std::size_t>(field - 1));
}

Presentation Present(const DesignState &state, PassOutcome last) {
    const DesignState &shown =
        last.Failed && last.LastFinished != nullptr ? *last.LastFinished : state;
    Presentation presentation;
    for (const ResultRule &rule : ResultRules) {
        presentation.Results[static_cast<std::size_t>(rule.Shows)] =
            PresentResult(rule, state, shown, last.Failed);
    }
    for (int n = 1; n <= static_cast<int>(FieldCount); ++n) {
        presentation.Fields[static_cast<std::size_t>(n - 1)] = {&FieldName(n, state),
                                                                &FieldHint(n, state)};
    }
    return presentation;
}

Announcement Announce(const Presentation &shown, bool ratioShown, ToldReader &told) {
    Announcement news;
    const ResultView &module = shown.Result(Role::Module);
    if (std::string reading = module.Reading.English(); reading != told.Module) {
        told.Module = std::move(reading);
        news.Module = module.Reading;
    }
    const ResultView &ratio = shown.Result(Role::ConeFacewidthRatio);
    const bool warns = ratioShown && ratio.OutsideRange;
    if (warns && !told.Warned) {
        news.Warning = ratio.Reading;
    } else if (told.Warned && ratioShown && !ratio.OutsideRange) {
        // A ratio warned of that comes back within its range, in sight, is told so once.
        news.Warning = ratio.Reading;
        news.Warning += Marked(GM_TEXT("Presentation", ", within %1 to %2"), ConeRange());
    }
    told.Warned = warns;
    return news;
}

} // namespace gearmod
