// Menus and HUD: panels, buttons, icons, stars, the clock, backdrops and the tutorial hand.
#include <vector>

#include "scenes/GameArtDraw.h"

namespace gameart {

namespace {

// Paints interface textures from signed distance functions, which are negative inside a shape, so
// one formula gives the fill, the soft edge and any rim or bevel. Most drawing functions create a
// texture, paint it from back to front (shadow, outlined body, highlights) and return it, while
// drawIconInto paints into a texture supplied by the caller. Buttons hand a shape and a colour set
// to one shared routine. Simple icons go through glyph in unit coordinates and are scaled to
// pixels afterwards; the lock and the coin need several colours and take their own path. Nothing
// is kept between calls, but paint order matters because later layers cover earlier ones.
struct ButtonTones {
  Color top, bottom, lip, line;
};

// Green leaves the switch by break and shares the final return, so a value outside the listed
// cases also comes out green. With no default label, compilers that check enum switches can point
// out a colour added later.
ButtonTones tonesOf(ButtonColor c) {
  switch (c) {
    case ButtonColor::Blue: return {rgb(0x74ccff), rgb(0x2f8fe0), rgb(0x1f64a8), rgb(0x174a80)};
    case ButtonColor::Orange: return {rgb(0xffcb5c), rgb(0xff9322), rgb(0xcc6214), rgb(0x97450c)};
    case ButtonColor::Red: return {rgb(0xff8277), rgb(0xe5423a), rgb(0xa82723), rgb(0x7c1a18)};
    case ButtonColor::Purple: return {rgb(0xcaa0ff), rgb(0x8e5ae0), rgb(0x5e34a8), rgb(0x45247e)};
    case ButtonColor::Grey: return {rgb(0xe0e5ea), rgb(0xa3acb7), rgb(0x6c7682), rgb(0x4d5560)};
    case ButtonColor::Green: break;
  }
  return {rgb(0x9be866), rgb(0x4fb52f), rgb(0x2f8a1d), rgb(0x21661a)};
}

// A raised button: soft shadow, a darker lip below the face, a gradient face with a gloss.
template <class Sdf>
void raisedButton(Texture& t, Sdf&& shape, ButtonTones tones, bool pressed, float faceTop, float faceBottom) {
  // The lip stays 6 pixels below the resting shape while the face moves by drop. At rest 6 pixels
  // of lip show; pressed, the face sits 5 pixels lower and leaves 1, so the button sinks while its
  // bottom edge stays put.
  const float drop = buttonFaceDrop(pressed), lipDrop = 6;
  auto face = [&](Vec2 p) { return shape(p - Vec2{0, drop}); };
  auto lip = [&](Vec2 p) { return shape(p - Vec2{0, lipDrop}); };
  softShadow(t, [&](Vec2 p) { return shape(p - Vec2{0, lipDrop + 3}); }, Color{0, 0, 0, 0.28f}, 3);
  // One outline runs round the union of face and lip, and the whole area takes the lip colour. The
  // face has to be painted after this, or it would be hidden under that colour.
  outlined(t, [&](Vec2 p) { return opUnion(face(p), lip(p)); }, tones.line, 3, [&](Vec2, float) { return tones.lip; });
  Color top = pressed ? shadeBy(tones.top, 0.92f) : tones.top, bottom = pressed ? shadeBy(tones.bottom, 0.9f) : tones.bottom;
  paint(t, {}, face, [&](Vec2 p, float d) {
    // faceTop and faceBottom describe the resting face, so drop is added to both to carry the
    // gradient down with a pressed face.
    float f = smoothstep(faceTop + drop, faceBottom + drop, p.y);
    Color c = mix(top, bottom, f);
    // Gloss over the upper half and a bright inner rim along the top.
    float gloss = (1 - smoothstep(faceTop + drop, (faceTop + faceBottom) / 2 + drop, p.y)) * smoothstep(0, -6, d);
    c = mix(c, Color{1, 1, 1, 1}, gloss * 0.28f);
    // The earlier outline follows the union and leaves no line where the face overlaps the lip.
    // This one separates them, starting 2.5 pixels inside the face and reaching 90 percent of the
    // line colour half a pixel from its edge.
    c = mix(c, tones.line, smoothstep(-2.5f, -0.5f, d) * 0.9f);  // the face's own edge
    return c;
  });
}

// Glyph distance fields in a unit box (-0.5..0.5, y down).
float glyph(Icon icon, Vec2 q) {
  // Distances returned from here are fractions of the icon size. The caller divides the position
  // by the size and multiplies the result by it, so that edge softening still works in pixels.
  switch (icon) {
    case Icon::Pause:
      return opUnion(sdBox(q, {-0.15f, 0}, {0.085f, 0.3f}, 0.05f), sdBox(q, {0.15f, 0}, {0.085f, 0.3f}, 0.05f));
    case Icon::Play: {
      const Vec2 tri[] = {{-0.16f, -0.25f}, {0.27f, 0}, {-0.16f, 0.25f}};
      return sdPolygon(q, tri) - 0.06f;
    }
    case Icon::Replay: {
      const Vec2 c{0, 0.03f};
      // With y down, angles grow clockwise: the arc runs from just above the right side, through
      // the bottom, to the upper left at 250 degrees. The arrow head sits on that end and points
      // along the tangent, into the 90 degree gap.
      const float r = 0.26f, a1 = 250 * engine::kDeg2Rad;
      float arc = sdArc(q, c, r, -20, 250, 0.068f);
      Vec2 e{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
      Vec2 tangent{-std::sin(a1), std::cos(a1)}, normal{std::cos(a1), std::sin(a1)};
      const Vec2 head[] = {e + tangent * 0.17f, e + normal * 0.15f, e - normal * 0.15f};
      return opUnion(arc, sdPolygon(q, head) - 0.02f);
    }
    case Icon::Next:
    case Icon::Back: {
      // Back is Next mirrored in x. A reflection keeps distances unchanged, so both icons can
      // share the same shapes.
      Vec2 m = icon == Icon::Back ? Vec2{-q.x, q.y} : q;
      const Vec2 head[] = {{0.0f, -0.25f}, {0.3f, 0}, {0.0f, 0.25f}};
      return opUnion(sdBox(m, {-0.12f, 0}, {0.2f, 0.085f}, 0.05f), sdPolygon(m, head) - 0.04f);
    }
    case Icon::Home: {
      const Vec2 roof[] = {{-0.36f, -0.03f}, {0, -0.34f}, {0.36f, -0.03f}};
      float house = opUnion(sdPolygon(q, roof) - 0.04f, sdBox(q, {0, 0.16f}, {0.25f, 0.2f}, 0.04f));
      house = opUnion(house, sdBox(q, {0.2f, -0.2f}, {0.05f, 0.1f}, 0.02f));
      // The door is cut last, after roof, walls and chimney are joined. It reaches down to 0.38,
      // past the wall's bottom at 0.36, so the opening has no sill.
      return opSubtract(house, sdBox(q, {0, 0.25f}, {0.075f, 0.13f}, 0.03f));
    }
    case Icon::Menu: {
      float d = 1e9f;
      for (float y : {-0.21f, 0.0f, 0.21f}) d = opUnion(d, sdBox(q, {0, y}, {0.3f, 0.065f}, 0.06f));
      return d;
    }
    case Icon::SoundOn:
    case Icon::SoundOff: {
      const Vec2 cone[] = {{-0.2f, -0.1f}, {0.0f, -0.27f}, {0.0f, 0.27f}, {-0.2f, 0.1f}};
      // Adding 0.08 to x moves the speaker and its waves left to make room on the right. The cross
      // of the muted icon uses the unshifted q.
      Vec2 s = q + Vec2{0.08f, 0};
      float speaker = smoothUnion(sdBox(s, {-0.26f, 0}, {0.08f, 0.11f}, 0.03f), sdPolygon(s, cone) - 0.025f, 0.03f);
      if (icon == Icon::SoundOn)
        return opUnion(speaker, opUnion(sdArc(s, {0.02f, 0}, 0.17f, -45, 45, 0.045f),
                                        sdArc(s, {0.02f, 0}, 0.31f, -50, 50, 0.045f)));
      return opUnion(speaker, opUnion(sdSegment(q, {0.14f, -0.11f}, {0.36f, 0.11f}, 0.055f),
                                      sdSegment(q, {0.14f, 0.11f}, {0.36f, -0.11f}, 0.055f)));
    }
    case Icon::MusicOn:
    case Icon::MusicOff: {
      const Vec2 beam[] = {{-0.1f, -0.21f}, {0.34f, -0.33f}, {0.34f, -0.2f}, {-0.1f, -0.08f}};
      float note = opUnion(sdEllipse(q, {-0.18f, 0.22f}, {0.12f, 0.09f}), sdEllipse(q, {0.22f, 0.12f}, {0.12f, 0.09f}));
      note = opUnion(note, sdSegment(q, {-0.08f, 0.2f}, {-0.08f, -0.16f}, 0.035f));
      note = opUnion(note, sdSegment(q, {0.32f, 0.1f}, {0.32f, -0.27f}, 0.035f));
      note = opUnion(note, sdPolygon(q, beam) - 0.01f);
      if (icon == Icon::MusicOn) return note;
      float slash = sdSegment(q, {-0.34f, -0.34f}, {0.34f, 0.34f}, 0.05f);
      // The icon has a single colour, so a slash laid straight over the note would merge with it.
      // Cutting a band 0.05 wider on each side first leaves a clear gap around the slash.
      return opUnion(opSubtract(note, slash - 0.05f), slash);
    }
    case Icon::Close:
      return opUnion(sdSegment(q, {-0.22f, -0.22f}, {0.22f, 0.22f}, 0.075f),
                     sdSegment(q, {-0.22f, 0.22f}, {0.22f, -0.22f}, 0.075f));
    case Icon::Share: {  // three dots joined by two links, the sign players know for sharing
      const Vec2 a{0.2f, -0.24f}, b{-0.2f, 0}, c{0.2f, 0.24f};
      float links = opUnion(sdSegment(q, a, b, 0.045f), sdSegment(q, b, c, 0.045f));
      float dots = opUnion(sdCircle(q, a, 0.12f), opUnion(sdCircle(q, b, 0.12f), sdCircle(q, c, 0.12f)));
      return opUnion(links, dots);
    }
    case Icon::Lock:
    case Icon::Coin: break;
  }
  // Lock and Coin arrive here as a plain disc. drawIconInto sends both to their own functions
  // before it would call glyph.
  return sdCircle(q, {0, 0}, 0.42f);
}

void drawLock(Texture& t, Vec2 centre, float size) {
  auto at = [&](Vec2 q) { return centre + q * size; };
  auto shackle = [&](Vec2 p) {
    Vec2 q = (p - centre) / size;
    float arc = sdArc(q, {0, -0.1f}, 0.18f, 180, 360, 0.06f);
    float legs = opUnion(sdSegment(q, {-0.18f, -0.1f}, {-0.18f, 0.05f}, 0.06f), sdSegment(q, {0.18f, -0.1f}, {0.18f, 0.05f}, 0.06f));
    return opUnion(arc, legs) * size;
  };
  auto body = [&](Vec2 p) { return sdBox((p - centre) / size, {0, 0.16f}, {0.29f, 0.2f}, 0.07f) * size; };
  fill(t, [&](Vec2 p) { return body(p - Vec2{0, size * 0.04f}); }, Color{0, 0, 0, 0.25f});
  // The shackle goes before the body so that its legs, which reach below the body's top at -0.04,
  // are tucked behind it. Dividing the depth by the tube's half width gives the shading 0 at the
  // edge and 1 on the centre line.
  outlined(t, shackle, rgb(0x48505a), size * 0.035f, [&](Vec2 p, float d) {
    return shadeBy(rgb(0xc9d1da), tubeLight(-d / (size * 0.06f), normalOf(shackle, p)));
  });
  outlined(t, body, rgb(0x9a5a12), size * 0.04f, [&](Vec2 p, float) {
    Color c = mix(rgb(0xffdc6a), rgb(0xf0a020), smoothstep(at({0, -0.04f}).y, at({0, 0.36f}).y, p.y));
    return mix(c, rgb(0xfff2b8), (1 - smoothstep(at({0, 0.0f}).y, at({0, 0.08f}).y, p.y)) * 0.5f);
  });
  auto hole = [&](Vec2 p) {
    Vec2 q = (p - centre) / size;
    const Vec2 slot[] = {{-0.035f, 0.14f}, {0.035f, 0.14f}, {0.05f, 0.26f}, {-0.05f, 0.26f}};
    return opUnion(sdCircle(q, {0, 0.12f}, 0.06f), sdPolygon(q, slot)) * size;
  };
  fill(t, hole, rgb(0x6b3d0c));
}

void drawCoin(Texture& t, Vec2 centre, float size) {
  const float r = 0.44f * size;
  fill(t, [&](Vec2 p) { return sdCircle(p, centre + Vec2{0, size * 0.04f}, r); }, Color{0, 0, 0, 0.25f});
  outlined(t, [&](Vec2 p) { return sdCircle(p, centre, r); }, rgb(0xa8600e), size * 0.04f, [&](Vec2 p, float) {
    return mix(rgb(0xffe27a), rgb(0xf3a31c), smoothstep(centre.y - r, centre.y + r, p.y));
  });
  // Taking the absolute distance to a circle and subtracting a half width turns the disc into a
  // ring. At size 84 the ring has a radius of about 26.6 pixels and a half width of 2.1.
  paint(t, {}, [&](Vec2 p) { return std::abs(sdCircle(p, centre, r * 0.72f)) - size * 0.025f; },
        [](Vec2, float) { return rgb(0xd7861a); });
  auto star = starPoints(centre, r * 0.45f, r * 0.2f);
  // A darker copy of the star, slightly lower, goes under the light one and makes it look raised.
  fill(t, [&](Vec2 p) { return sdPolygon(p - Vec2{0, size * 0.015f}, star) - size * 0.01f; }, rgb(0xc2700f));
  fill(t, [&](Vec2 p) { return sdPolygon(p, star) - size * 0.01f; }, rgb(0xfff0a8));
  paint(t, {}, [&](Vec2 p) { return sdEllipse(p, centre + Vec2{-r * 0.45f, -r * 0.5f}, {r * 0.22f, r * 0.12f}); },
        [](Vec2, float) { return Color{1, 1, 1, 0.6f}; });
}

}  // namespace

// Anything placed on a button has to move down by this same amount to stay fixed to its face.
float buttonFaceDrop(bool pressed) { return pressed ? 5.0f : 0.0f; }

std::shared_ptr<Texture> drawPanel(int w, int h) {
  auto t = Texture::create(w, h);
  const float pad = static_cast<float>(GameArt::kPanelShadowPad), header = static_cast<float>(GameArt::kPanelHeader);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // The body is inset by the shadow padding on all four sides, so w and h must both exceed twice
  // that padding for the half extents to stay positive.
  const Vec2 c{fw / 2, fh / 2}, half{fw / 2 - pad, fh / 2 - pad};
  const float radius = 34;
  auto body = [&](Vec2 p) { return sdBox(p, c, half, radius); };
  softShadow(*t, [&](Vec2 p) { return body(p - Vec2{0, 8}) + 4; }, Color{0.05f, 0.08f, 0.15f, 0.4f}, 10);
  const float top = pad, headerEnd = pad + header;
  outlined(*t, body, rgb(0xb8692a), 6, [&](Vec2 p, float d) {
    Color c2;
    // Header and page are one shape split by row, so the rounded corners and the outline run
    // unbroken past the band. The page gradient starts where the header ends.
    if (p.y < headerEnd) {
      c2 = mix(rgb(0xffc15a), rgb(0xff8a2b), smoothstep(top, headerEnd, p.y));
      c2 = mix(c2, Color{1, 1, 1, 1}, (1 - smoothstep(top, top + header * 0.5f, p.y)) * 0.25f);
      c2 = mix(c2, rgb(0xc8651a), smoothstep(headerEnd - 5, headerEnd - 1, p.y));  // the band's lower edge
    } else {
      c2 = mix(rgb(0xfff8ea), rgb(0xf7e6c8), smoothstep(headerEnd, fh - pad, p.y));
      c2 = mix(c2, rgb(0xe8cfa6), smoothstep(-14, -7, d) * 0.6f);  // a soft inner rim
    }
    return c2;
  });
  return t;
}

std::shared_ptr<Texture> drawRoundButton(ButtonColor color, bool pressed) {
  auto t = Texture::create(128, 128);
  // The last two numbers are the top and bottom of the circle, 60 - 54 = 6 and 60 + 54 = 114. They
  // must follow any change to the shape, or the gradient and gloss will no longer fit the face.
  raisedButton(*t, [](Vec2 p) { return sdCircle(p, {64, 60}, 54); }, tonesOf(color), pressed, 6, 114);
  return t;
}

std::shared_ptr<Texture> drawWideButton(ButtonColor color, bool pressed) {
  auto t = Texture::create(320, 112);
  raisedButton(*t, [](Vec2 p) { return sdBox(p, {160, 52}, {152, 42}, 40); }, tonesOf(color), pressed, 10, 94);
  return t;
}

void drawIconInto(Texture& t, Icon icon, Vec2 centre, float size, bool withShadow) {
  // Lock and coin return before withShadow is looked at, because each paints its own shadow
  // whatever the flag says.
  if (icon == Icon::Lock) return drawLock(t, centre, size);
  if (icon == Icon::Coin) return drawCoin(t, centre, size);
  auto sdf = [&](Vec2 p) { return glyph(icon, (p - centre) / size) * size; };
  if (withShadow) fill(t, [&](Vec2 p) { return sdf(p - Vec2{0, size * 0.045f}); }, Color{0, 0, 0, 0.25f});
  fill(t, sdf, Color{1, 1, 1, 1});
}

std::shared_ptr<Texture> drawIcon(Icon icon) {
  auto t = Texture::create(96, 96);
  // The unit box covers 6 to 90 across and 4 to 88 down. Centring it 2 pixels high leaves room
  // below for the shadow, which drops 84 * 0.045, or about 3.8 pixels.
  drawIconInto(*t, icon, {48, 46}, 84, true);
  return t;
}

std::shared_ptr<Texture> drawStar(bool filled) {
  auto t = Texture::create(128, 128);
  const Vec2 c{64, 68};
  auto pts = starPoints(c, 57, 27);
  auto sdf = [&](Vec2 p) { return sdPolygon(p, pts) - 5; };
  softShadow(*t, [&](Vec2 p) { return sdf(p - Vec2{0, 3}); }, Color{0, 0, 0, 0.22f}, 2);
  Color line = filled ? rgb(0xb85c12) : rgb(0x7b8591);
  Color top = filled ? rgb(0xffea70) : rgb(0xdde1e7), bottom = filled ? rgb(0xffae0d) : rgb(0xa9b1bb);
  // The bevel looks up the normal only within 11 pixels of the edge, since deeper inside its
  // smoothstep is 0 anyway. The negated y of the normal is positive where the edge faces up, so
  // lower edges get no highlight.
  outlined(*t, sdf, line, 5, [&](Vec2 p, float d) {
    Color col = mix(top, bottom, smoothstep(14, 120, p.y));
    // A lighter inner bevel along the upper edges.
    float bevel = d > -11 ? smoothstep(-11, -6, d) * std::max(0.0f, -normalOf(sdf, p).y) : 0;
    return mix(col, Color{1, 1, 1, 1}, bevel * (filled ? 0.45f : 0.3f));
  });
  if (filled)
    paint(*t, {}, [&](Vec2 p) { return sdBox(p, {50, 56}, {12, 6}, 6, -35); },
          [](Vec2, float d) { return Color{1, 1, 1, 0.7f * smoothstep(0, -4, d)}; });
  return t;
}

std::shared_ptr<Texture> drawClock() {
  auto t = Texture::create(200, 220);
  const Vec2 c{100, 124};
  auto knob = [](Vec2 p) { return opUnion(sdBox(p, {100, 15}, {20, 11}, 5), sdBox(p, {100, 32}, {9, 10}, 2)); };
  // These two pieces and the knob are painted before the round case. Their inner ends lie about 86
  // pixels from the centre, so the case of radius 92 covers the joints.
  auto side = [&](Vec2 p) {
    return opUnion(sdBox(p, c + engine::rotate({0, -98}, 45), {9, 12}, 3, 45),
                   sdBox(p, c + engine::rotate({0, -98}, -45), {9, 12}, 3, -45));
  };
  softShadow(*t, [&](Vec2 p) { return sdCircle(p, c + Vec2{0, 5}, 92); }, Color{0, 0, 0, 0.3f}, 4);
  auto metal = [](Vec2 p, float) { return mix(rgb(0xe4e8ee), rgb(0x9aa3ad), smoothstep(4, 44, p.y)); };
  outlined(*t, knob, rgb(0x4d5560), 3, metal);
  outlined(*t, side, rgb(0x4d5560), 3, metal);
  outlined(*t, [&](Vec2 p) { return sdCircle(p, c, 92); }, rgb(0xa3480e), 4, [&](Vec2 p, float d) {
    Color col = mix(rgb(0xffb347), rgb(0xf0701e), smoothstep(c.y - 92, c.y + 92, p.y));
    return mix(col, Color{1, 1, 1, 1}, smoothstep(-10, -5, d) * std::max(0.0f, (c.y - p.y) / 92) * 0.35f);
  });
  outlined(*t, [&](Vec2 p) { return sdCircle(p, c, 78); }, rgb(0xc7672a), 3, [&](Vec2 p, float) {
    Color col = mix(rgb(0xdfe7ef), rgb(0xffffff), smoothstep(c.y - 78, c.y - 40, p.y));
    return col;
  });
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * 30 * engine::kDeg2Rad;
    // Sine for x and negated cosine for y start at twelve o'clock and go clockwise: i = 0 gives
    // (0, -1) and i = 3 gives (1, 0). Quarter marks are longer and thicker.
    Vec2 dir{std::sin(a), -std::cos(a)};
    float len = i % 3 == 0 ? 10.0f : 6.0f;
    fill(*t, [&](Vec2 p) { return sdSegment(p, c + dir * 68, c + dir * (68 - len), i % 3 == 0 ? 2.6f : 1.8f); },
         rgb(0x7d8794));
  }
  return t;
}

std::shared_ptr<Texture> drawDim() {
  auto t = Texture::create(8, 8);
  std::fill(t->pixels.begin(), t->pixels.end(), engine::Art::pack(Color{0, 0, 0, 0.6f}));
  return t;
}

std::shared_ptr<Texture> drawBlurTint() {
  auto t = Texture::create(320, 180);
  for (int y = 0; y < t->height; ++y)
    for (int x = 0; x < t->width; ++x) {
      float dx = (static_cast<float>(x) + 0.5f) / 160 - 1, dy = (static_cast<float>(y) + 0.5f) / 90 - 1;
      // Dividing by the square root of 2 puts 1 at the corners, so the middle of a side gets about
      // 0.71 and the tint is darkest in the corners alone.
      float r = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);
      t->at(x, y) = engine::Art::pack(mix(rgb(0x30476a, 0.38f), rgb(0x141e2e, 0.72f), smoothstep(0.2f, 1.0f, r)));
    }
  return t;
}

std::shared_ptr<Texture> drawHand() {
  auto t = Texture::create(200, 240);
  const Color skin = rgb(0xffd4ae), skinDark = rgb(0xeea678), line = rgb(0x7a4a2e);
  // Palm, fingers and thumb share this shading in texture coordinates, so overlapping parts match
  // in tone where they meet. The weights add up to 0.9 at most, so the full dark skin colour is
  // not reached.
  auto skinShade = [&](Vec2 p, float) { return mix(skin, skinDark, smoothstep(60, 190, p.x) * 0.6f + smoothstep(20, 220, p.y) * 0.3f); };
  auto index = [](Vec2 p) { return sdSegment(p, {96, 24}, {96, 130}, 18); };
  auto palm = [](Vec2 p) { return sdBox(p, {110, 160}, {50, 44}, 28); };
  auto hand = [&](Vec2 p) { return smoothUnion(index(p), palm(p), 8); };
  softShadow(*t, [&](Vec2 p) { return hand(p - Vec2{6, 6}); }, Color{0, 0, 0, 0.2f}, 4);
  outlined(*t, hand, line, 4, skinShade);
  // Curled fingers across the palm's front, knuckles to the right.
  for (float y : {134.0f, 158.0f, 182.0f}) {
    auto finger = [&](Vec2 p) { return sdSegment(p, {118, y}, {146, y}, 12.5f); };
    // The box limits the work to one finger. It allows 20 pixels above and below the axis, enough
    // for the 12.5 radius plus the 3.5 line.
    outlined(*t, finger, line, 3.5f, skinShade, {96, y - 20, 80, 40});
  }
  auto thumb = [](Vec2 p) { return sdSegment(p, {72, 178}, {50, 132}, 15); };
  outlined(*t, thumb, line, 4, skinShade);
  // The nail on the pointing finger.
  outlined(*t, [](Vec2 p) { return sdBox(p, {96, 26}, {8, 9}, 7); }, rgb(0xd9967a), 1.5f,
           [](Vec2, float) { return rgb(0xffe6dc); });
  // Sleeve cuff.
  auto cuff = [](Vec2 p) { return sdBox(p, {114, 222}, {52, 17}, 6); };
  outlined(*t, cuff, rgb(0x1f5c99), 4, [](Vec2 p, float) {
    Color c = mix(rgb(0x63b4ff), rgb(0x2f86d8), smoothstep(206, 238, p.y));
    return std::abs(p.y - 218) < 3 ? rgb(0xffffff) : c;
  });
  return t;
}

}  // namespace gameart
