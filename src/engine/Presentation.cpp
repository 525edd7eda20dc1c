#include "engine/Presentation.h"

#include "engine/ModuleChoice.h"
#include "engine/NumberText.h"
#include "engine/StandardModules.h"

#include <algorithm>
#include <array>

namespace gearmod {

namespace {

// How a result is shown: the value it takes of the state, fixed-point with width 5 and its
// decimals in the room of its place, and what is said beside it.
struct ResultRule {
    Role Shows;
    const char *Name;
    double (*Value)(const DesignState &state);
    int Decimals;
    std::size_t Room;           // the characters its place holds
    const char *Unit = nullptr; // said after the value; nullptr: none
    bool Module = false;        // offers the standard modules at or above the value shown
    bool Ranged = false;        // warns outside LeastConeRatio .. GreatestConeRatio
};

constexpr std::array<ResultRule, RoleCount> ResultRules{{
    {.Shows = Role::ModuleFromBending,
     .Name = "Module from bending",
     .Value = [](const DesignState &s) { return s.mn_bend; },
     .Decimals = 3,
     .Room = 6,
     .Unit = "mm",
     .Module = true},
    {.Shows = Role::ModuleFromContact,
     .Name = "Module from contact",
     .Value = [](const DesignState &s) { return s.mn_cont; },
     .Decimals = 3,
     .Room = 6,
     .Unit = "mm",
     .Module = true},
    {.Shows = Role::Module,
     .Name = "Module",
     .Value = [](const DesignState &s) { return s.mn; },
     .Decimals = 3,
     .Room = 7,
     .Unit = "mm",
     .Module = true},
    {.Shows = Role::FaceWidth,
     .Name = "Face width",
     .Value = [](const DesignState &s) { return s.b; },
     .Decimals = 1,
     .Room = 6,
     .Unit = "mm"},
    {.Shows = Role::ConeFacewidthRatio,
     .Name = "Cone facewidth ratio",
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

    const std::string_view text = std::string_view(view.Text).substr(
        std::min(view.Text.find_first_not_of(' '), view.Text.size()));
    view.Reading.reserve(view.Name.size() + 1 + text.size() + 4);
    view.Reading = view.Name;
    view.Reading += ' ';
    view.Reading += text;
    if (rule.Unit != nullptr) {
        view.Reading += ' ';
        view.Reading += rule.Unit;
    }
    if (rule.Shows == Role::Module && !failed) {
        // The governing module offers the standard module to take: a reader hears the standard
        // modules with it, and its tooltip tells what the pair gets with each.
        const ModuleChoice choice = ChooseStandardModules(shown, view.Text);
        if (const std::string said = StandardModulesSaid(choice); !said.empty()) {
            view.Reading += "; " + said;
        }
        if (const std::string lines = ModuleChoiceLines(choice); !lines.empty()) {
            view.Hint += '\n' + lines;
        }
    }
    if (view.OutsideRange) {
        static const std::string outside = ", outside " + FormatShortest(LeastConeRatio) + " to " +
                                           FormatShortest(GreatestConeRatio);
        view.Reading += outside;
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
        presentation.Fields[static_cast<std::size_t>(n - 1)] = {FieldName(n, state),
                                                                FieldHint(n, state)};
    }
    return presentation;
}

Announcement Announce(const Presentation &shown, bool ratioShown, ToldReader &told) {
    Announcement news;
    const ResultView &module = shown.Result(Role::Module);
    if (module.Reading != told.Module) {
        told.Module = module.Reading;
        news.Module = module.Reading;
    }
    const ResultView &ratio = shown.Result(Role::ConeFacewidthRatio);
    const bool warns = ratioShown && ratio.OutsideRange;
    if (warns && !told.Warned) {
        news.Warning = ratio.Reading;
    } else if (told.Warned && ratioShown && !ratio.OutsideRange) {
        // A ratio warned of that comes back within its range, in sight, is told so once.
        static const std::string within = ", within " + FormatShortest(LeastConeRatio) + " to " +
                                          FormatShortest(GreatestConeRatio);
        news.Warning = ratio.Reading + within;
    }
    told.Warned = warns;
    return news;
}

} // namespace gearmod
