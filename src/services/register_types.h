#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the app-wide services (ads, analytics, reminder notification).
void RegisterServiceTypes(engine::TypeRegistry& registry);
