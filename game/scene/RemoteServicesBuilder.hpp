#pragma once

#include "engine/core/Scene.hpp"
#include "game/scene/SceneContext.hpp"

namespace spritz {

class FirebaseManager;
class FlurryStart;

struct RemoteServices {
    FirebaseManager* firebase = nullptr;
    FlurryStart* flurry = nullptr;
};

// The remote-configuration and analytics object (client set up from the
// deployment settings: "remote_config_url", "analytics_upload_url"; events and
// activated values kept in ctx.dataDir, or in memory only when it is empty)
// and the usage-analytics starter ("flurry_api_key"). Both survive scene changes.
RemoteServices BuildRemoteServices(engine::Scene& scene, const SceneContext& ctx);

} // namespace spritz
