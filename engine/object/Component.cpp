#include "engine/object/Component.h"

#include "engine/object/Lifecycle.h"

namespace engine {

Component::~Component() { detail::UnregisterComponent(this); }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

} // namespace engine
