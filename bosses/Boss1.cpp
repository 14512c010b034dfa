/*
 * Flies a boss along an entry path, then back and forth between two points, dropping enemies on
 * the way. Start sets the first leg, and FixedUpdate places the boss by the time elapsed since
 * startTime, so a new leg must set startPoint, endPoint and startTime together. On reaching a
 * shuttle end it shows a marker and starts CreateNewEnemy, which later calls Release to put an
 * enemy where the marker is. Touches, collisions and death go to the shared boss functions along
 * with the fight state.
 */
#include "bosses/Boss1.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody2d.h"

namespace fh {

namespace {
// That is 1e-5 units. A leg can meet it because t is clamped to 1, which puts the boss on endPoint
// up to rounding.
constexpr float kArrived = 1e-10f;  // squared distance at which a leg counts as done

Vec3 PositionOf(const GameObject* point) { return Alive(point) ? point->transform().position() : Vec3{}; }
}  // namespace

// Markers and duration are not tested here because the code copes without them; without these
// points FixedUpdate does nothing.
bool Boss1::Ready() const { return !listPoint.empty() && listPoint2.size() >= 2; }

void Boss1::Start() {
    boss::FindParts(*this, fight);
    boss::Require(*this, !listPoint.empty(), "listPoint is empty: the entry path needs at least one point");
    boss::Require(*this, listPoint2.size() >= 2, "listPoint2 needs two points, the ends of the shuttle");
    boss::Require(*this, listEnemys.size() >= 2, "listEnemys needs two markers");
    boss::Require(*this, duration > 0, "duration must be more than 0 s: each entry leg is flown at once");
    startPoint = transform().position();
    indexPoint = 0;
    endPoint = listPoint.empty() ? startPoint : PositionOf(listPoint[0]);
    startTime = Time::time();
}

void Boss1::Mirror() {
    Vec3 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
}

void Boss1::FixedUpdate() {
    if (!Ready()) return;
    const float now = Time::time();
    if (!fight.isDie) {
        // A leg of no length of time is over at once.
        const float t = duration > 0 ? mathf::Clamp((now - startTime) / duration, 0.f, 1.f) : 1.f;
        transform().SetPosition(startPoint + (endPoint - startPoint) * t);
    }
    // Asked afresh by each check: the last entry point sets up the shuttle's first leg.
    auto arrived = [this] {
        const Vec3 d = transform().position() - endPoint;
        return d.x * d.x + d.y * d.y + d.z * d.z < kArrived;
    };

    if (isIntro && arrived()) {
        if (indexPoint == 0) Mirror();
        if (indexPoint == 2) Mirror();
        if (indexPoint + 1 == static_cast<int>(listPoint.size())) {
            Mirror();
            isIntro = false;
            isNormal = true;
            duration = kShuttleSeconds;
            startTime = now;
            indexPoint = 0;
            // The next step places the boss on the line from listPoint2[0], so an entry path that
            // ends elsewhere shows a jump.
            startPoint = PositionOf(listPoint2[0]);
            endPoint = PositionOf(listPoint2[1]);
        } else {
            startTime = now;
            startPoint = endPoint;
            indexPoint += 1;
            endPoint = PositionOf(listPoint[indexPoint]);
        }
    }

    if (isNormal && arrived()) {
        const int k = Random::Range(0, 2);
        if (k < static_cast<int>(listEnemys.size()) && Alive(listEnemys[k])) listEnemys[k]->SetActive(true);
        StartCoroutine(CreateNewEnemy(k));
        // Keeps this block from running again until delay is called after kRearmSeconds. The boss
        // flies on meanwhile, and an end reached sooner waits for the rearm.
        isNormal = false;
        Invoke("delay", kRearmSeconds);
        Mirror();
        startTime = now;
        std::swap(startPoint, endPoint);
    }
}

// Invoke names this method by the string "delay", so rename both together.
void Boss1::delay() { isNormal = true; }

// Waits before each check and releases once the boss is at world x 0 or beyond. If no check finds
// it there, this call spawns nothing and leaves the marker shown.
Sequence Boss1::CreateNewEnemy(int i) {
    for (int check = 0; check < kReleaseChecks; ++check) {
        co_await Wait(kReleaseCheckSeconds);
        if (transform().position().x >= 0.f) {
            Release(i);
            co_return;
        }
    }
}

void Boss1::Release(int k) {
    if (k < 0 || k >= static_cast<int>(listEnemys.size()) || !Alive(listEnemys[k])) return;
    GameObject* marker = listEnemys[k];
    Template* kind = k == 1 ? enemy1 : enemy2;
    if (!boss::Require(*this, kind != nullptr, k == 1 ? "enemy1 is not set" : "enemy2 is not set")) return;
    GameObject* enemy = Instantiate(kind, marker->transform().position(), Quat::Identity());
    if (enemy) {
        Rigidbody2D* body = enemy->GetComponent<Rigidbody2D>();
        // Marker 1 gives enemy1, which gets a body if it has none and a solid circle; enemy2 only
        // has its gravity changed, and only if it already has a body.
        if (k == 1) {
            if (!body) body = enemy->AddComponent<Rigidbody2D>();
            body->SetGravityScale(kEnemy1Gravity);
            if (CircleCollider2D* c = enemy->GetComponent<CircleCollider2D>()) c->SetTrigger(false);
        } else if (body) {
            body->SetGravityScale(kEnemy2Gravity);
        }
    }
    marker->SetActive(false);
}

void Boss1::OnTriggerEnter2D(Collider2D* other) { boss::Touched(*this, fight, other, true); }

void Boss1::OnCollisionEnter2D(const Collision2D& collision) {
    boss::Collided(kRules, fight, collision.gameObject, transform());
}

void Boss1::Die() { boss::Die(*this, kRules, fight, nullptr, coinBox, coinItem); }

}  // namespace fh
