// How symbols reach the model objects that they show. The model layer fills the table; a function
// that takes a symbol is called only when that symbol has an object.
#pragma once

#include <string>

#include "foundation/pool.h"

struct DictObject;
struct GobjContainer;
struct LinkObject;
struct SymObject;
enum class LinkEnd;

// What a title symbol shows of a model.
struct TitleFields {
  std::string type;
  std::string project;
  std::string model;
  std::string author;
  std::string version;
  std::string date;  // of the last change, else of the creation; empty without either
};

struct SymObjectHooks {
  std::string (*class_name)(const SymObject& symbol);
  std::string (*name)(const SymObject& symbol);
  void (*attach)(Handle<DictObject> object, SymObject& symbol, GobjContainer* diagram);
  void (*detach)(SymObject& symbol);
  void (*hide_deleted)(SymObject& symbol);
  void (*unhide_deleted)(SymObject& symbol);
  void (*destroy)(SymObject& symbol);
  // When the diagram is a sub-model's, takes the symbol's object out of that sub-model.
  void (*leave_sub_model)(SymObject& symbol, GobjContainer& diagram);
  // That end of the link was on `old_symbol` and is on its new symbol now: the object follows.
  void (*relink)(LinkObject& link, LinkEnd end, SymObject& old_symbol);
  // Called only for a diagram that has a model.
  TitleFields (*title_fields)(const GobjContainer& diagram);
};

inline SymObjectHooks g_sym_object_hooks;
