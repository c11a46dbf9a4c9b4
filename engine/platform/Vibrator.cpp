/*
 * Keeps one shared bridge for the whole program; VibrateDefault holds its own reference during the
 * call, so a bridge replaced meanwhile stays alive until it returns.
 */
#include "engine/platform/Vibrator.hpp"

namespace engine {
namespace {

std::shared_ptr<VibratorBridge>& Installed() {
    static std::shared_ptr<VibratorBridge> bridge;
    return bridge;
}

} // namespace

void Vibrator::Use(std::shared_ptr<VibratorBridge> bridge) {
    Installed() = std::move(bridge);
}

std::shared_ptr<VibratorBridge> Vibrator::Bridge() {
    return Installed();
}

void Vibrator::VibrateDefault() {
    if (const auto bridge = Bridge()) {
        bridge->VibrateDefault();
    }
}

} // namespace engine
