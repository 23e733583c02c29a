/*
 * Creates the continue pop-up hidden under this object; an empty template name leaves the
 * reference null.
 */
#include "monetization/PopUpManager.h"

#include "platform/engine/Context.h"

void PopUpManager::start() {
  engine::Context& ctx = context();
  continueVideoPup = continueVideoPopUp.empty() ? nullptr : ctx.instantiate(continueVideoPopUp, &transform());
  if (continueVideoPup) continueVideoPup->setActive(false);
}
