#pragma once
// How much a scene or template document may build. Building recurses once per
// level of children and once per template placed inside a template, and a
// template placed twice doubles what its placer makes: without limits a
// hostile document overflows the stack or fills the memory. A document beyond
// a limit fails with a message naming the document and the object's path.
#include <cstddef>

namespace engine {

/// Levels of children below a document's root objects, the insides of placed templates counted.
inline constexpr int kMaxObjectDepth = 256;
/// Templates placed inside templates (a scene placing a template placing another: 2).
inline constexpr size_t kMaxTemplateNesting = 64;
/// Game objects and components one document makes, the copies of its templates counted.
inline constexpr size_t kMaxDocumentObjects = 100000;

} // namespace engine
