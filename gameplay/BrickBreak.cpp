/*
 * Appends the shards' address to a global list, keeping earlier entries.
 */
#include "gameplay/BrickBreak.h"

#include "core/Global.h"
#include "platform/fragments/Explodable.h"

void BrickBreak::shattered(fragments::Explodable& shards) { Global::brokenBotList.emplace_back(&shards); }
