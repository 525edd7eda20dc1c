#include "ReportOfLines.h"
#include "engine/Global.h"
#include "engine/Inputs.h"
#include "engine/ModuleChoice.h"
#include "engine/NumberText.h"
#include "engine/Report.h"
#include "engine/Vypocet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace gearmod;

namespace {

const std::string Caption = "Preliminary Estimation of the Module of Gears";

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override { InitDesignState(design); }
    DesignState design;

    // The lines of the estimate in the report of the current state after one pass with its
    // inputs, as "&Print" sees it: the report without the block of the standard modules that
    // follows them.
    std::vector<std::string> Recalculated() {
        Recalculate(design);
        return EstimateLines(ReportLines(design, Caption));
    }

    std::vector<std::string> EstimateLines(std::vector<std::string> lines) {
        const std::size_t block = ModuleChoiceReport(design, {}).size();
        EXPECT_GT(lines.size(), block);
        lines.resize(lines.size() - std::min(block, lines.size()));
        return lines;
    }

    // The rows of all blocks, one after another, as the lines are.
    static std::vector<ReportRow> Rows(const Report &report) {
        std::vector<ReportRow> rows;
        for (const ReportBlock &block : report) {
            rows.insert(rows.end(), block.rows.begin(), block.rows.end());
        }
        return rows;
    }

    void BevelAt(int32_t virtualGear) {
        ChooseBevel(design);
        if (virtualGear == AtMidstOfWidth) {
            ChooseMidstOfWidth(design);
        }
    }
};

// Every line of the report straight after start-up, tabs and trailing blanks included; the
// values agree with what the main window shows at that moment.
// clang-format off
const std::vector<std::string> StartUpReport = {
    "",
    "",
    "",
    "",
    "",
    "\t\t\t\tPreliminary Estimation of the Module of Gears",
    "",
    "\t\t\t\t\tInputs to Preliminary Estimation :",
    "\t\t\tGearing Type          \t\t\t\tCylindrical",
    "\t\t\tPinion teeth number z1\t\t\t\t20",
    "\t\t\tWheel teeth number  z2 \t\t\t\t40",
    "\t\t\tHelix angle \u03B2         \t\t\t\t 0.000\t\t[\u00B0]",
    "\t\t\tTorque in the pinion T1\t\t\t500\t\t[N\u00B7m]",
    "\t\t\tFacewidth ratio b/m   \t\t\t\t15.000",
    "\t\t\tScheme number         \t\t\t\t3",
    "\t\t\tKHbeta (computed)     \t\t\t\t1.117",
    "\t\t\tKA                    \t\t\t\t\t1.500",
    "\t\t\tFatigue contact limit \t\t\t\t 700\t\t[MPa]",
    "\t\t\tFatigue bending limit \t\t\t\t 400\t\t[MPa]",
    "\t\t\tSurface hardness VHV  \t\t\t 200",
    "",
    "\t\t\t\t\tResults from Preliminary Estimation :",
    "\t\t\tModule from contact    \t\t\t\t 6.730\t\t[mm]",
    "\t\t\tModule from bending    \t\t\t\t 4.079\t\t[mm]",
    "\t\t\tRelevant face width  b \t\t\t\t101.0\t\t[mm]",
    "\t\t\tReference diameter  d1 \t\t\t\t134.608\t[mm]",
};
// clang-format on

// Line numbers as the report counts them, from 1, for a report without the bevel line.
constexpr std::size_t GearingTypeLine = 9 - 1;
constexpr std::size_t WheelLine = 11 - 1;
constexpr std::size_t HelixLine = 12 - 1;
constexpr std::size_t LoadLine = 13 - 1;
constexpr std::size_t KHbetaLine = 16 - 1;
constexpr std::size_t DiameterLine = 26 - 1;

TEST_F(ReportTest, start_up_report_lists_the_defaults_and_their_results_line_by_line) {
    EXPECT_EQ(EstimateLines(ReportLines(design, Caption)), StartUpReport);
}

TEST_F(ReportTest, report_prints_the_state_as_it_stands_without_recalculating) {
    design.T1 = 1000; // an input changed without a pass: the results still belong to 500 N·m
    const std::vector<std::string> lines = ReportLines(design, Caption);
    EXPECT_EQ(lines[LoadLine], "\t\t\tTorque in the pinion T1\t\t\t1000\t\t[N\u00B7m]");
    EXPECT_EQ(lines[23 - 1], StartUpReport[23 - 1]);
    EXPECT_NEAR(design.mn_cont, 6.7303937, 5e-7);
}

TEST_F(ReportTest, rack_prints_its_type_and_an_infinite_teeth_number_whatever_z2_holds) {
    ChooseRack(design);
    std::vector<std::string> lines = Recalculated();
    ASSERT_EQ(lines.size(), StartUpReport.size());
    EXPECT_EQ(lines[GearingTypeLine], "\t\t\tGearing Type          \t\t\t\tRack");
    EXPECT_EQ(lines[WheelLine], "\t\t\tRack teeth number      \t\t\t\too");
    design.z2 = 40; // not what a rack holds, and still printed as infinite
    lines = ReportLines(design, Caption);
    EXPECT_EQ(lines[WheelLine], "\t\t\tRack teeth number      \t\t\t\too");
}

TEST_F(ReportTest, force_input_prints_the_force_line_with_four_tabs_and_newtons) {
    ChooseRack(design);
    design.ForceInput = true;
    design.F2 = 12500;
    const std::vector<std::string> lines = Recalculated();
    EXPECT_EQ(lines[LoadLine], "\t\t\tForce in the rack    F2\t\t\t\t12500\t\t[N]");
}

TEST_F(ReportTest, bevel_pair_prints_its_virtual_gear_line_and_the_diameter_of_its_pass) {
    struct Case {
        int virtualGear;
        const char *line9a;
    };
    // clang-format off
    const Case cases[] = {
        {1, "\t\t\t\t\t\t(Calculation made at back cone of virtual gear)"},
        {2, "\t\t\t\t\t\t(Calculation made at midst of the width of virtual gear)"},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.virtualGear);
        InitDesignState(design);
        BevelAt(c.virtualGear);
        const std::vector<std::string> lines = Recalculated();
        ASSERT_EQ(lines.size(), StartUpReport.size() + 1);
        EXPECT_EQ(lines[GearingTypeLine], "\t\t\tGearing Type          \t\t\t\tBevel");
        EXPECT_EQ(lines[GearingTypeLine + 1], c.line9a);
        EXPECT_EQ(lines[GearingTypeLine + 2], StartUpReport[GearingTypeLine + 1]);
        // The bevel pass writes the pinion's diameter from its contact module; the start-up
        // value of the cylindrical pair must not show through.
        const std::string &diameter = lines[DiameterLine + 1];
        EXPECT_EQ(diameter, "\t\t\tReference diameter  d1 \t\t\t\t" +
                                FormatFixed(design.mn_cont * design.z1, 6, 3) + "\t[mm]");
        EXPECT_NE(diameter, StartUpReport[DiameterLine]);
    }
}

TEST_F(ReportTest, cylindrical_pair_and_rack_print_no_virtual_gear_line) {
    for (const int type : {1, 4}) {
        InitDesignState(design);
        if (type == 4) {
            ChooseRack(design);
        }
        design.VirtualGear = 1;
        const std::vector<std::string> lines = Recalculated();
        EXPECT_EQ(lines.size(), StartUpReport.size()) << "gearing type " << type;
        for (const std::string &line : lines) {
            EXPECT_EQ(line.find("(Calculation made"), std::string::npos) << line;
        }
    }
}

TEST_F(ReportTest, given_khbeta_prints_the_shorter_label_with_the_typed_value) {
    design.KHbetaGiven = true;
    design.KHbeta = 1.25;
    const std::vector<std::string> lines = Recalculated();
    EXPECT_EQ(lines[KHbetaLine], "\t\t\tKHbeta (given)       \t\t\t\t1.250");
}

TEST_F(ReportTest, helix_angle_is_printed_in_degrees) {
    SetHelixAngle(design, 15);
    const std::vector<std::string> lines = Recalculated();
    EXPECT_EQ(lines[HelixLine], "\t\t\tHelix angle \u03B2         \t\t\t\t15.000\t\t[\u00B0]");
}

// An angle typed as a negative zero, or as a negative number too small for a double, is not
// negative and is accepted; the report prints it as a zero, without a minus sign.
TEST_F(ReportTest, helix_angle_typed_as_a_negative_zero_is_printed_as_zero) {
    for (const char *text : {"-0", "-1e-400", "-0.0e5"}) {
        ASSERT_EQ(ReadField(design, 3, text), nullptr) << text;
        DeriveField(design, 3);
        const std::vector<std::string> lines = Recalculated();
        EXPECT_EQ(lines[HelixLine], "\t\t\tHelix angle \u03B2         \t\t\t\t 0.000\t\t[\u00B0]")
            << text;
    }
}

// A value too long for its column is printed in a shorter form, and a field's value that would
// print as one the field refuses is printed so that it reads as itself; the start-up report
// above shows that every ordinary value keeps its fixed-point text.
TEST_F(ReportTest, extreme_values_print_in_a_form_that_fits_and_reads_as_themselves) {
    struct Case {
        const char *what;
        void (*set)(DesignState &design);
        std::size_t line;
        const char *value; // what stands after the label's tabs, up to the unit's
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"a torque of 1e308",          [](DesignState &design) { design.T1 = 1e308; },         LoadLine,      "1e+308"},
        {"a torque below one",         [](DesignState &design) { design.T1 = 0.3; },           LoadLine,      "0.3"},
        {"a facewidth ratio of 1e-308", [](DesignState &design) { design.psi_m = 1e-308; },    LoadLine + 1,  "1e-308"},
        {"a bending limit of 0.4",     [](DesignState &design) { design.SigmaFlim0 = 0.4; },   LoadLine + 6,  "0.4"},
        {"a module of 118 digits",     [](DesignState &design) { design.mn_cont = 5.2718e117; }, DiameterLine - 3, "5.2718e+117"},
        {"a module of 13 digits",      [](DesignState &design) { design.mn_bend = 1234567890123.4; }, DiameterLine - 2, "1.234568e+12"},
        {"a module of 12 digits",      [](DesignState &design) { design.mn_bend = 123456789012.4; },  DiameterLine - 2, "123456789012"},
        {"a tiny module",              [](DesignState &design) { design.mn_bend = 1e-100; },   DiameterLine - 2, "1e-100"},
        {"a face width below 0.05",    [](DesignState &design) { design.b = 0.04; },           DiameterLine - 1, "0.04"},
    };
    // clang-format on
    for (const Case &c : cases) {
        InitDesignState(design);
        c.set(design);
        const ReportRow row = Rows(ReportRows(design, Caption)).at(c.line);
        std::string value = Rendered(row.value);
        value.erase(0, value.find_first_not_of(' '));
        EXPECT_EQ(value, c.value) << c.what << ": " << Rendered(row.label);
    }
}

TEST_F(ReportTest, labels_keep_their_lengths_in_characters) {
    // The tab stops that the values reach depend on how far each label runs, so a lost
    // trailing blank would move a value to another column.
    auto labelLength = [](const ReportRow &row) {
        std::size_t characters = 0;
        for (const char c : RowLabel(row)) {
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80; // UTF-8 leads
        }
        return characters;
    };
    struct Length {
        std::size_t line; // numbered from 1
        std::size_t characters;
    };
    // clang-format off
    const Length lengths[] = {
        {8, 34}, {9, 22}, {10, 22}, {11, 23}, {12, 22}, {13, 23}, {14, 22}, {15, 22}, {16, 22},
        {17, 22}, {18, 22}, {19, 22}, {20, 22}, {22, 37}, {23, 23}, {24, 23}, {25, 23}, {26, 23},
    };
    // clang-format on
    const std::vector<ReportRow> rows = Rows(ReportRows(design, Caption));
    for (const Length &l : lengths) {
        EXPECT_EQ(labelLength(rows[l.line - 1]), l.characters) << "line " << l.line;
    }
    design.KHbetaGiven = true;
    EXPECT_EQ(labelLength(Rows(ReportRows(design, Caption))[KHbetaLine]), 21u);
    design.ForceInput = true;
    EXPECT_EQ(labelLength(Rows(ReportRows(design, Caption))[LoadLine]), 23u);
}

// The rows of the estimate straight after start-up, as the page and the clipboard's table
// show them: the inputs, then the results, each block a table of its own.
TEST_F(ReportTest, start_up_report_rows_give_each_label_its_value_and_unit) {
    struct Expected {
        const char *label;
        const char *value; // without its leading blanks; nullptr: a row of one text
        const char *unit;
    };
    // clang-format off
    const std::vector<Expected> inputs = {
        {"Inputs to Preliminary Estimation :", nullptr, ""},
        {"Gearing Type",           "Cylindrical", ""},
        {"Pinion teeth number z1", "20",     ""},
        {"Wheel teeth number  z2", "40",     ""},
        {"Helix angle \u03B2",     "0.000",  "[\u00B0]"},
        {"Torque in the pinion T1", "500",   "[N\u00B7m]"},
        {"Facewidth ratio b/m",    "15.000", ""},
        {"Scheme number",          "3",      ""},
        {"KHbeta (computed)",      "1.117",  ""},
        {"KA",                     "1.500",  ""},
        {"Fatigue contact limit",  "700",    "[MPa]"},
        {"Fatigue bending limit",  "400",    "[MPa]"},
        {"Surface hardness VHV",   "200",    ""},
        {"",                       nullptr,  ""},
    };
    const std::vector<Expected> results = {
        {"Results from Preliminary Estimation :", nullptr, ""},
        {"Module from contact",    "6.730",   "[mm]"},
        {"Module from bending",    "4.079",   "[mm]"},
        {"Relevant face width  b", "101.0",   "[mm]"},
        {"Reference diameter  d1", "134.608", "[mm]"},
        {"Standard modules for the estimate :", nullptr, ""},
        {"Governing module    mn", "6.730",   "[mm]"},
        {"Standard module rank 1", "8.000",   "[mm]"},
    };
    // clang-format on
    const Report report = ReportRows(design, Caption);
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(Rendered(report[0].rows.at(5).label), Caption);
    for (const auto &[block, expected] : {std::pair(1, inputs), std::pair(2, results)}) {
        const std::vector<ReportRow> &rows = report.at(block).rows;
        ASSERT_GE(rows.size(), expected.size());
        if (block == 1) {
            EXPECT_EQ(rows.size(), expected.size());
        }
        for (std::size_t r = 0; r < expected.size(); ++r) {
            const Expected &e = expected[r];
            SCOPED_TRACE(e.label);
            EXPECT_EQ(Rendered(rows[r].label), e.label);
            EXPECT_EQ(rows[r].IsText(), e.value == nullptr);
            std::string value = Rendered(rows[r].value);
            value.erase(0, value.find_first_not_of(' '));
            EXPECT_EQ(value, e.value == nullptr ? "" : e.value);
            EXPECT_EQ(Rendered(rows[r].unit), e.unit);
        }
    }
}

// The words of the report go to the user's language, with their values put in after; the
// caption, the numbers, the symbols and the units stay as they are, and a translated label
// keeps its width in the lines.
TEST_F(ReportTest, report_texts_are_translated_and_their_values_put_in_after) {
    design.KHbetaGiven = true;
    const ReportTranslator czech = [](const Phrase &phrase) {
        if (phrase.Context == nullptr) {
            return phrase.English();
        }
        const std::string source = phrase.Source;
        EXPECT_EQ(std::string(phrase.Context), "Report") << source;
        if (source == "Standard module rank %1") {
            return FillPlaces("Normalizovan\u00FD modul %1. \u0159ady", phrase.Args);
        }
        return source == "KHbeta (given)" ? std::string("KHbeta (zad\u00E1no)")
                                          : FillPlaces("[" + source + "]", phrase.Args);
    };
    const std::vector<std::string> lines = ReportLines(ReportRows(design, Caption, "a, b"), czech);
    const std::vector<std::string> english = ReportLines(design, Caption, "a, b");
    ASSERT_EQ(lines.size(), english.size());
    EXPECT_EQ(lines[5], english[5]);
    EXPECT_EQ(lines[GearingTypeLine], "\t\t\t[Gearing Type]        \t\t\t\t[Cylindrical]");
    EXPECT_EQ(lines[KHbetaLine], "\t\t\tKHbeta (zad\u00E1no)      \t\t\t\t1.117");
    EXPECT_EQ(lines[HelixLine], "\t\t\t[Helix angle \u03B2]       \t\t\t\t 0.000\t\t[\u00B0]");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\t\t\t[Material from the table: a, b]"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "\t\t\tNormalizovan\u00FD modul 1. \u0159ady\t\t\t 8.000\t\t[mm]"),
              lines.end());
}

// The report in the user's language is written as the translated report is, with no translator
// at hand; and it is the same report as long as the design, the caption and the material are,
// row by row and text by text, whatever the addresses of its texts.
TEST_F(ReportTest, translated_report_is_written_without_a_translator_and_compares_by_its_texts) {
    const ReportTranslator czech = [](const Phrase &phrase) {
        return phrase.Context == nullptr
                   ? phrase.English()
                   : FillPlaces("[" + std::string(phrase.Source) + "]", phrase.Args);
    };
    Recalculate(design);
    const Report report = ReportRows(design, Caption, "a, b");
    const Report translated = TranslatedReport(report, czech);
    EXPECT_EQ(ReportLines(translated), ReportLines(report, czech));
    EXPECT_EQ(ReportLines(translated, czech), ReportLines(report, czech));
    EXPECT_EQ(TranslatedReport(report, {}), TranslatedReport(report, {}));
    EXPECT_EQ(ReportLines(TranslatedReport(report, {})), ReportLines(report));
    EXPECT_NE(TranslatedReport(report, {}), translated);

    EXPECT_EQ(ReportRows(design, Caption, "a, b"), report);
    EXPECT_EQ(TranslatedReport(ReportRows(design, Caption, "a, b"), czech), translated);
    EXPECT_NE(ReportRows(design, Caption, "a, c"), report);
    EXPECT_NE(ReportRows(design, Caption), report);
    EXPECT_NE(ReportRows(design, Caption + " 2", "a, b"), report);
    DesignState changed = design;
    changed.z1 += 1;
    Recalculate(changed);
    EXPECT_NE(TranslatedReport(ReportRows(changed, Caption, "a, b"), czech), translated);
    // A row placed otherwise is another report, though it reads the same.
    Report moved = report;
    moved[1].rows[1].tabsToValue += 1;
    EXPECT_NE(moved, report);
    moved = report;
    moved[1].rows[1].indent += 1;
    EXPECT_NE(moved, report);
    // Rows split into blocks otherwise set their columns otherwise.
    Report joined = report;
    joined[1].rows.insert(joined[1].rows.end(), joined[2].rows.begin(), joined[2].rows.end());
    joined.erase(joined.begin() + 2);
    EXPECT_NE(joined, report);

    // Texts are compared by what they say: a phrase of copied texts is the same phrase; one of
    // another context, or with the same text as a plain text, is not.
    const ReportRow &row = report[1].rows[1];
    ASSERT_NE(row.label.Context, nullptr);
    const std::string context = row.label.Context;
    const std::string source = row.label.Source;
    Phrase copy = row.label;
    copy.Context = context.c_str();
    copy.Source = source.c_str();
    EXPECT_EQ(copy, row.label);
    copy.Context = "Inputs";
    EXPECT_NE(copy, row.label);
    EXPECT_NE(Plain(row.label.English()), row.label);
    copy = row.label;
    copy.Args.emplace_back("1");
    EXPECT_NE(copy, row.label);
}

// The report's lines read back as the rows they were written from: the texts, the tabs, the
// blocks (an empty line ends one); so the lines of the text device and of the clipboard carry
// all that the page is written from.
TEST_F(ReportTest, report_lines_read_back_as_their_rows) {
    for (const int type : {1, 3, 4}) {
        InitDesignState(design);
        if (type == 3) {
            ChooseBevel(design);
        }
        if (type == 4) {
            ChooseRack(design);
            design.ForceInput = true;
        }
        Recalculate(design);
        const Report report = ReportRows(design, Caption, "14 220, case hardened");
        const std::vector<std::string> lines = ReportLines(report);
        const Report read = ReportOfLines(lines);
        EXPECT_EQ(ReportLines(read), lines) << "gearing type " << type;
        const std::vector<ReportRow> written = Rows(report);
        const std::vector<ReportRow> back = Rows(read);
        ASSERT_EQ(back.size(), written.size());
        for (std::size_t r = 0; r < written.size(); ++r) {
            EXPECT_EQ(back[r].indent, written[r].indent) << lines[r];
            EXPECT_EQ(Rendered(back[r].label), RowLabel(written[r])) << lines[r];
            EXPECT_EQ(Rendered(back[r].value), Rendered(written[r].value)) << lines[r];
            EXPECT_EQ(Rendered(back[r].unit), Rendered(written[r].unit)) << lines[r];
        }
        // The head's empty lines each end a block; the inputs and the results are one each.
        ASSERT_EQ(read.size(), 8u);
        EXPECT_EQ(read[6].rows.size(), report[1].rows.size());
        EXPECT_EQ(read[7].rows.size(), report[2].rows.size());
    }
}

} // namespace
