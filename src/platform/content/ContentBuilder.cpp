/*
 * Turns content definitions into object trees in two passes. The first creates the objects and
 * components and notes which fields to read; the second reads those fields, so a value is resolved
 * when the whole tree exists. Templates are built on first request, may call for further templates
 * on the way, and wait in built_ until Commit hands them to the engine. A failure ends the work
 * with an error and discards the unfinished tree.
 */
#include "platform/content/ContentBuilder.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonPointer.h"
#include "platform/content/TemplateDefinition.h"
#include "platform/content/TreeResolver.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {

// Levels of the tree under and including `root`, walked without recursion.
int TreeHeight(const SceneObject& root) {
  int height = 0;
  // The root is level 1, so an object with a child and a grandchild has height 3.
  std::vector<std::pair<const SceneObject*, int>> pending{{&root, 1}};
  while (!pending.empty()) {
    auto [object, level] = pending.back();
    pending.pop_back();
    height = std::max(height, level);
    for (const auto& child : object->children()) pending.push_back({child.get(), level + 1});
  }
  return height;
}

std::string TooDeep() {
  return "objects are nested more than " + std::to_string(ContentBuilder::kMaxObjectDepth) +
         " deep here (counting the objects of the templates placed in them)";
}

}  // namespace

// Out of line: destroys the templates of a load that was not committed.
ContentBuilder::~ContentBuilder() = default;

bool ContentBuilder::BuildScene(const SceneDefinition& scene, std::vector<std::unique_ptr<SceneObject>>& roots,
                                ContentError& error) {
  std::vector<std::unique_ptr<SceneObject>> built;
  // Holds plain pointers to components owned by the trees and to definitions owned by the scene,
  // so both must stay alive until ReadFields is done.
  std::vector<FieldRead> reads;
  for (const ObjectDef& def : scene.objects) {
    std::unique_ptr<SceneObject> object;
    if (!CreateTree(def, scene.file, 1, object, reads, error)) return false;
    built.push_back(std::move(object));
  }
  std::vector<SceneObject*> topLevel;
  for (auto& object : built) topLevel.push_back(object.get());
  // The resolver gets all top-level objects together, after the last one is created, so fields are
  // not read against a partial scene.
  TreeResolver resolver(*this, std::move(topLevel), "");
  if (!ReadFields(reads, resolver, scene.file, error)) return false;
  // The caller's list changes only here; an earlier return leaves it as it was.
  roots = std::move(built);
  return true;
}

// Looks in the engine first, then among templates built but not yet committed, and only then reads
// the file. The caller does not own the returned object.
SceneObject* ContentBuilder::Template(const std::string& name, ContentError& error) {
  error = {};
  if (SceneObject* existing = engine_.FindTemplate(name)) return existing;
  for (auto& [builtName, root] : built_)
    if (builtName == name) return root.get();
  // A name in building_ is still under construction further up the call stack. If a places b and b
  // places a, the list holds a, b and the message ends in "a -> b -> a".
  if (std::find(building_.begin(), building_.end(), name) != building_.end()) {
    std::string chain;
    for (auto it = std::find(building_.begin(), building_.end(), name); it != building_.end(); ++it)
      chain += *it + " -> ";
    error.message = "template cycle: " + chain + name;
    return nullptr;
  }
  // Limits the recursion through templates that place templates. The height check in
  // CreateInstance cannot do this, as it runs only after the inner template is complete.
  if (static_cast<int>(building_.size()) >= kMaxObjectDepth) {
    error.message = TooDeep();
    return nullptr;
  }
  if (!library_.HasTemplate(name)) {
    error.message = "unknown template '" + name + "' (there is no templates/" + name + ".json)";
    return nullptr;
  }
  TemplateDefinition definition;
  if (!library_.ReadTemplate(name, definition, error)) return nullptr;

  building_.push_back(name);
  std::unique_ptr<SceneObject> root;
  std::vector<FieldRead> reads;
  bool ok = CreateTree(definition.object, definition.file, 1, root, reads, error);
  if (ok) {
    TreeResolver resolver(*this, {root.get()}, name);
    ok = ReadFields(reads, resolver, definition.file, error);
  }
  // Popped on failure as well, or a later request for the same name would be reported as a cycle.
  building_.pop_back();
  if (!ok) return nullptr;
  // Stored only once its fields are read, so a template found in built_ is complete. Templates it
  // needed were added before it, and Commit keeps that order.
  built_.emplace_back(name, std::move(root));
  return built_.back().second.get();
}

// Moves the waiting templates to the engine. Clearing the list afterwards drops the emptied
// entries, so a second call adds nothing.
void ContentBuilder::Commit() {
  for (auto& [name, root] : built_) engine_.AddTemplate(name, std::move(root));
  built_.clear();
}

// Builds one object, then its children, depth first. Fields are not read here, only queued in
// reads, and out is set only on success.
bool ContentBuilder::CreateTree(const ObjectDef& def, const std::string& file, int depth,
                                std::unique_ptr<SceneObject>& out, std::vector<FieldRead>& reads, ContentError& error) {
  // An instance goes first because its depth check must count the whole template, not just this
  // object.
  if (!def.instance.empty()) return CreateInstance(def, file, depth, out, reads, error);
  if (depth > kMaxObjectDepth) {
    error = {file, def.pointer.Text(), TooDeep()};
    return false;
  }
  auto object = std::make_unique<SceneObject>(engine_, def.name.value_or(""));
  ApplyProperties(def, *object);
  for (const ComponentDef& componentDef : def.components) {
    std::unique_ptr<Component> component = componentDef.cls->create();
    if (!component) {
      error = {file, componentDef.pointer.Text(), "class '" + componentDef.cls->name + "' could not be created"};
      return false;
    }
    // Asleep: attaching to an object outside every scene runs no callback.
    Component* attached = object->AttachComponent(std::move(component), componentDef.cls);
    attached->SetEnabled(componentDef.enabled);
    // Keeps the address of the definition, so the definition tree must not be changed or freed
    // before the fields are read.
    reads.push_back({attached, &componentDef});
  }
  for (const ObjectDef& childDef : def.children) {
    std::unique_ptr<SceneObject> child;
    if (!CreateTree(childDef, file, depth + 1, child, reads, error)) return false;
    engine_.Adopt(std::move(child), object.get());
  }
  out = std::move(object);
  return true;
}

// Places a copy of a template and queues the overrides for its root. The original is complete by
// then, so the copy starts with the template's own field values and the overrides are read on top
// of them.
bool ContentBuilder::CreateInstance(const ObjectDef& def, const std::string& file, int depth,
                                    std::unique_ptr<SceneObject>& out, std::vector<FieldRead>& reads,
                                    ContentError& error) {
  SceneObject* original = Template(def.instance, error);
  if (!original) {
    // An error without a file, such as a cycle or an unknown name, is placed at this instance; one
    // that already names a file keeps its more exact place.
    if (error.file.empty()) error = {file, def.pointer.Child("instance").Text(), error.message};
    return false;
  }
  // The template's root itself stands at depth, hence the - 1: at depth 3 a template of height 2
  // reaches level 4.
  if (depth - 1 + TreeHeight(*original) > kMaxObjectDepth) {
    error = {file, def.pointer.Child("instance").Text(), TooDeep()};
    return false;
  }
  std::unique_ptr<SceneObject> copy = engine_.CloneDetached(*original);
  ApplyProperties(def, *copy);
  for (const ComponentDef& override : def.overrides) {
    Component* target = nullptr;
    // The first match takes the override, so a second component of the same class on the root is
    // not reached.
    for (auto& component : copy->components())
      if (override.cls->isInstance(*component)) {
        target = component.get();
        break;
      }
    if (!target) {
      error = {file, override.pointer.Text(),
               "the root of template '" + def.instance + "' has no " + override.cls->name + " component"};
      return false;
    }
    reads.push_back({target, &override});
  }
  out = std::move(copy);
  return true;
}

// Unset properties are skipped, so an instance keeps its template's values and a new object its
// defaults.
void ContentBuilder::ApplyProperties(const ObjectDef& def, SceneObject& object) const {
  if (def.name) object.SetName(*def.name);
  if (def.tag) object.SetTag(*def.tag);
  if (def.layer) object.SetLayer(*def.layer);
  if (def.active) object.SetActive(*def.active);
  if (def.position) object.transform().localPosition = *def.position;
  if (def.rotation) object.transform().localRotation = *def.rotation;
  if (def.scale) object.transform().localScale = *def.scale;
}

// Stops at the first field that fails. Fields read before it stay written, which does no harm
// because the callers then discard the tree.
bool ContentBuilder::ReadFields(const std::vector<FieldRead>& reads, TreeResolver& resolver, const std::string& file,
                                ContentError& error) const {
  for (const FieldRead& read : reads) {
    FieldContext ctx;
    ctx.resolver = &resolver;
    ctx.registry = &library_.registry();
    ctx.pointer = read.def->fieldsPointer.Text();
    for (auto it = read.def->fields.begin(); it != read.def->fields.end(); ++it) {
      const FieldInfo* field = read.def->cls->FindField(it.key());
      FieldContext::Scope scope(ctx, it.key());
      // A name the class does not have fails just like a value that does not read.
      if (field && field->read(*read.component, it.value(), ctx)) continue;
      // A template error held by the resolver is passed on whole instead of being replaced by this
      // field's place and message.
      if (!resolver.templateError().empty()) error = resolver.templateError();
      else
        error = {file, ctx.error.empty() ? ctx.pointer : ctx.errorPointer,
                 ctx.error.empty() ? "the value does not read" : ctx.error};
      return false;
    }
  }
  return true;
}

}  // namespace engine
