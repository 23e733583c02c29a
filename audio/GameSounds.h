#pragma once
// Every clip the game plays, each made once per process and shared by every
// source that plays it: a level of forty bottles holds one glass burst, not
// forty. The clips are deferred (their samples are made only when a sound
// device first needs them, off the main thread), so asking for one here costs
// nothing at start-up.
//
// The five songs loop without a seam and last more than half a minute before
// they repeat; each has a melody, a bass line and a rhythm of its own: the
// menu's bright plucks, the nature world's flute over a shaker, the desert's
// reed over hand drums, the snow world's bells.
#include <memory>

namespace engine {
class AudioClip;
}

class GameSounds {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  static const Clip& menuMusic();
  static const Clip& natureMusic();
  static const Clip& desertMusic();
  static const Clip& snowMusic();
  static const Clip& timedMusic();  // the timed run's own song

  static const Clip& won();    // the level-won jingle
  static const Clip& lost();   // the level-lost phrase
  static const Clip& click();  // a button
  static const Clip& pull();   // the slingshot's rubber stretching
  static const Clip& knock();  // the ball on a plank or box
  static const Clip& thud();   // the ball on the ground, a heavy plank hit
  static const Clip& clink();  // glass on glass
  // A bottle bursting; the variants (0 to 3) scatter their shards differently.
  static const Clip& glassBurst(int variant = 0);
  static const Clip& whoosh();  // a thrown ball
  static const Clip& star();    // a star of the won panel
};
