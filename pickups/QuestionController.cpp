/*
 * Breaks a question block when the hero hits it and releases its item. Start makes the fragment
 * copies that the break later throws. A collision with an object tagged Player runs Break, which
 * goes once through sound, item, mushroom, opening and burst. GenItem picks the template by the
 * block's object name, and CheckQuestionBlockNames searches a loaded tree for names that narrowly
 * miss that exact match.
 */
#include "pickups/QuestionController.h"

#include <cctype>

#include "menus/AudioController.h"
#include "pickups/BlockRules.h"
#include "pickups/PickupRules.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/problems.h"
#include "platform/scene/scene_build.h"

namespace fh {

void QuestionController::Start() {
    listChilds = blocks::MakeFragments(*this, {fragment1, fragment2, fragment3, fragment4}, children);
    if (!question) ReportPickup(*this, "question is not set; nothing visible goes when it breaks");
}

GameObject* QuestionController::Child(int i) const { return blocks::Fragment(children, i); }

void QuestionController::OnCollisionEnter2D(const Collision2D& collision) {
    // Only the hero in its normal state: bullets and the hero showing a hit leave the block alone.
    if (collision.gameObject && collision.gameObject->CompareTag("Player")) Break();
}

void QuestionController::Break() {
    if (isBroken) return;
    // Set before any other step, so a second contact can't release a second item.
    isBroken = true;
    if (AudioController* audio = AudioController::Instance()) audio->QuestionBreak();
    GenItem();
    KillMushroom();
    blocks::Open(*this);
    DestroyAnim();
}

void QuestionController::GenItem() {
    // Drawn for every block, whatever it releases, so one random stream plays the same level the same way.
    const int r = Random::Range(0, 2);
    const std::string& blockName = gameObject()->name();
    Template* item = nullptr;
    const char* field = nullptr;
    // The match is exact: DestroyQuestion_boot would fall through to the coin or bullet branch.
    if (blockName == "DestroyQuestion_Boot") {
        item = bootItem;
        field = "bootItem";
    } else if (blockName == "DestroyQuestion_Magnet") {
        item = magnetItem;
        field = "magnetItem";
    } else if (blockName == "DestroyQuestion_Heart") {
        item = heartItem;
        field = "heartItem";
    } else {
        item = r == 1 ? coinItem : bulletItem;
        field = r == 1 ? "coinItem" : "bulletItem";
    }
    // Each branch sets field along with item, so the report can name the empty slot.
    if (!item) {
        ReportPickup(*this, std::string(field) + " is not set; the block releases nothing");
        return;
    }
    released = Instantiate(item, transform().position(), Quat::Identity());
    if (!released) return;
    auto* body = released->GetComponent<Rigidbody2D>();
    // The push and gravity below need a body, so a template without one gets it here.
    if (!body) body = released->AddComponent<Rigidbody2D>();
    body->SetBodyType(BodyType2D::Dynamic);
    if (auto* box = released->GetComponent<BoxCollider2D>())
        box->SetTrigger(true);
    else
        ReportPickup(*this, "the released '" + released->name() + "' has no BoxCollider2D; it cannot be touched");
    body->AddForce(kReleasePush);
    body->SetGravityScale(kReleaseGravity);
}

void QuestionController::KillMushroom() { blocks::KillMushroom(*this, musMonster); }

void QuestionController::DestroyAnim() {
    blocks::Burst(*this, question, children, kQuestionBurst);
}

namespace {
// A name as a designer might mistype it: no case, no separators.
std::string Loose(const std::string& name) {
    std::string out;
    // std::tolower is undefined for negative values, which a plain char may hold, hence the step
    // through unsigned char.
    for (char ch : name)
        if (ch != '_' && ch != ' ' && ch != '-') out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}
}  // namespace

int CheckQuestionBlockNames(const std::vector<std::unique_ptr<GameObject>>& objects, const std::string& file,
                            ProblemList& problems) {
    static const char* const kPowerUps[] = {"DestroyQuestion_Boot", "DestroyQuestion_Magnet", "DestroyQuestion_Heart"};
    int faults = 0;
    for (const auto& obj : objects) {
        if (!obj || !obj->GetComponent<QuestionController>()) continue;
        const std::string& name = obj->name();
        for (const char* powerUp : kPowerUps) {
            // An exact name is fine; only a loose match is reported. "DestroyQuestion Heart" and
            // "DestroyQuestion_Heart" both reduce to destroyquestionheart, so the first is an
            // error, while a name with other letters, such as DestroyQuestion_Hart, is taken as an
            // ordinary block's.
            if (name == powerUp || Loose(name) != Loose(powerUp)) continue;
            problems.Error(file, ObjectPath(obj.get()), "name",
                           "\"" + name + "\" is not a power-up block's name, so the block would give a coin or a "
                           "bullet; name it \"" + powerUp + "\" for its item");
            ++faults;
        }
    }
    return faults;
}

}  // namespace fh

