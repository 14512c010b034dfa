/*
 * Runs the asset validator over a folder of deliberately faulty scenes, templates and maps and
 * checks what it reports. One report is built on first use and shared, so the parameterised cases
 * and the folder walk read the same problem list. The parameterised cases look for particular
 * messages, while the walk checks that a file is named in the problems exactly when it is not
 * listed as sound. The last test calls RunValidate for itself and compares its printed text and
 * exit status with the shared report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/scene/validator.h"
#include "tests/platform/scene/probe_components.h"
#include "tests/platform/scene/scene_test_paths.h"

namespace fh::test {
namespace {

// The function-local static makes ValidateAssets run once, at the first call. Later callers get
// the same object, so references into its lists stay valid for the rest of the run.
const ValidationReport& Broken() {
    static const ValidationReport report = ValidateAssets(BrokenData());
    return report;
}

// Matches a fragment anywhere in a problem line, so an expected text may stop early, as the
// unknown_field case does after "count, speed,".
bool Reported(const std::string& text) {
    const auto& p = Broken().problems;
    return std::any_of(p.begin(), p.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Streamed after an assertion, so the list is only built when that assertion has failed.
std::string All() {
    std::string out;
    for (const auto& line : Broken().problems) out += "  " + line + "\n";
    return out;
}

class BrokenFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenFileTest, IsReportedByFileObjectAndField) { EXPECT_TRUE(Reported(GetParam())) << "problems were:\n" << All(); }

// Each string becomes a test of its own, so one missing message does not hide the others. The
// usual shape is file, object path, then component and field; faults that concern a whole file,
// such as a parse error, name no object.
INSTANTIATE_TEST_SUITE_P(
    Messages, BrokenFileTest,
    ::testing::Values(
        "broken/scenes/wrong_type.json:/Level/Hero:ProbeControl.speed: expected float, got string",
        "broken/scenes/unknown_class.json:/Level/Hero:PlayerControler: unknown class",
        "broken/scenes/unknown_field.json:/Level/Hero:ProbeControl.sped: unknown field (authored fields: count, speed,",
        "broken/scenes/dangling.json:/Level/Hero:ProbeControl.target: no object at '/Level/Nobody'",
        "broken/scenes/wrong_component.json:/Level/Hero:ProbeControl.mark: no ProbeMark on /Level/Plain",
        "broken/scenes/wrong_class_ref.json:/Level/Hero:ProbeControl.mark: expected ProbeMark, got ProbeControl",
        "broken/scenes/bad_colour.json:/Level/Hero:ProbeControl.tint: colour parts run from 0 to 1",
        "broken/scenes/bad_list.json:/Level/Hero:ProbeControl.numbers[1]: expected int, got string",
        "broken/scenes/ambiguous.json:/Level/Hero:ProbeControl.target: '/Level/Twin' is ambiguous",
        "broken/scenes/missing_template.json:/Level/Ghost:template: no template file broken/templates/Ghost.json",
        "broken/scenes/bad_key.json:/Level:postion: unknown key",
        "broken/scenes/bad_layer.json:/Level:layer: expected a physics layer 0 to 31, got 40",
        "broken/scenes/bad_override.json:/Level/Good:overrides.Nope: the template has no child at this path",
        "broken/scenes/syntax.json: parse error at line 3",
        "broken/templates/Loop.json:/Loop/Loop:template: template broken/templates/Loop.json contains a copy of itself",
        "broken/templates/BadTemplateRef.json:/BadTemplateRef:ProbeControl.spawn: no template file broken/templates/Nope.json",
        "broken/levels/BadProperty.tmj:/Map/Objects/Thing:ProbeControl.speed: expected float, got string",
        "broken/levels/BadReference.tmj:/Map/Objects/Thing:ProbeControl.target: refers to object 99, which the map does not have",
        "broken/levels/BadClass.tmj:/Map/Objects/Thing:class: no template broken/templates/Nope.json and no component class 'Nope'",
        "broken/levels/UnknownProperty.tmj:/Map/Objects/Thing:nosuch: unknown property",
        "broken/levels/Infinite.tmj: infinite maps are not supported",
        "broken/levels/BadGid.tmj:/Map/Ground:data: tile 50 at column 1, row 1 belongs to no tileset",
        "broken/levels/MissingImage.tmj: tileset image broken/levels/missing.png is missing",
        "broken/levels/BadShell.tmj:shell: no shell scene broken/scenes/nowhere.json",
        // The rule table: a numbered level without its end flag, a class count, a field left empty.
        "broken/levels/Level1.tmj:Target: needs exactly 1 object(s) named 'Target', found 0 (the end flag)",
        "broken/levels/Level1.tmj:ProbeMark: needs exactly 1 ProbeMark, found 0",
        "broken/levels/Level1.tmj:/Level/GameController:ProbeControl.target: must be set",
        // No "Game Over" zone under the whole map: one only under a pit, one level with the ground.
        "broken/levels/Level2.tmj:Game Over: needs a trigger zone tagged 'Game Over' spanning the map's width (x 0 to 4) below its lowest ground (y 0)",
        "broken/levels/LevelBoss1.tmj:Game Over: needs a trigger zone tagged 'Game Over' spanning the map's width (x 0 to 4) below its lowest ground (y 0)"));

TEST(Validator, EveryBrokenFileIsCaughtAndSoundOnesAreNot) {
    namespace fs = std::filesystem;
    // Compared with the bare file name, so a name listed here is excused in whichever subfolder it
    // lies.
    const std::vector<std::string> sound = {"level_shell.json", "Good.json", "tiles.tsj", "noimage.tsj", "rules.json", "tiles.png"};
    for (const auto& entry : fs::recursive_directory_iterator(BrokenData())) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        // Rebuilds the path as the messages spell it, with forward slashes on every platform:
        // levels/BadGid.tmj under the root becomes broken/levels/BadGid.tmj.
        const std::string shown = "broken/" + fs::relative(entry.path(), BrokenData()).generic_string();
        const bool isSound = std::find(sound.begin(), sound.end(), name) != sound.end();
        // The colon or space after the path stops it from matching a longer name that merely
        // begins the same way. Comparing with !isSound tests both directions: a faulty file that
        // goes unreported fails, and so does a sound file that is named.
        EXPECT_EQ(Reported(shown + ":") || (Reported(shown + " ")), !isSound) << shown << "\nproblems were:\n" << All();
    }
    // A rule on a class that is not built yet is a note, not a fault.
    EXPECT_NE(std::find(Broken().notes.begin(), Broken().notes.end(), "rules on GameController skipped: no class GameController is registered yet"),
              Broken().notes.end());
    // Skipping the rule must also keep it out of the problems. A count rule that did run would
    // read like "ProbeMark: needs exactly 1 ProbeMark, found 0".
    EXPECT_FALSE(Reported("GameController: needs"));
}

TEST(Validator, CommandLinePrintsProblemsAndExitsWithTheirStatus) {
    std::ostringstream out;
    // Status 1 means that problems were found; the folder that does not exist, further down, gives
    // 2, so a caller can tell bad assets from a bad path.
    EXPECT_EQ(RunValidate(BrokenData(), out), 1);
    EXPECT_NE(out.str().find("note: rules on GameController skipped"), std::string::npos);
    EXPECT_NE(out.str().find(Broken().problems.front()), std::string::npos);
    // The count comes from the shared report, so this separate validation of the same folder has
    // to arrive at the same number of problems.
    EXPECT_NE(out.str().find(std::to_string(Broken().problems.size()) + " problems"), std::string::npos);
    std::ostringstream none;
    EXPECT_EQ(RunValidate(BrokenData() + "/no such folder", none), 2);
}

}  // namespace
}  // namespace fh::test
