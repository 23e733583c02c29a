#include "gameplay/Brick.h"

#include "core/SavedKeys.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Collision.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"

void Brick::awake() { audioSource = gameObject().getComponent<engine::AudioSource>(); }

void Brick::onCollisionEnter(const engine::Collision& collision) {
  // Two hits in one physics step can both find the plank spent; the second must not sound again.
  if (gameObject().destroyRequested()) return;
  if (!collision.rigidbody) return;

  const float damage = kDamagePerSpeed * collision.otherVelocity.length();
  engine::Context& ctx = context();
  // The plank's own source and the switch are all it needs: no shared audio holder involved.
  if (damage > kSoundAbove && ctx.prefs().getInt(SavedKeys::SOUND) == 1)
    if (engine::AudioSource* own = audioSource.get()) own->play();

  health -= damage;
  if (health <= 0) ctx.destroy(&gameObject());
}
