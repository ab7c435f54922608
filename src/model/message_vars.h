// The text variables with which one message serves every class: %@CLSSNAME%, %@PLURAL%,
// %@OBJTNAME%, %@OBJTCODE% and the articles, such as %@ONE% and %@CTHE%.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/object.h"
#include "platform/ids.h"
#include "platform/types.h"

// The class name and its articles. All that follow but the plural set these too.
void DictSetVarClass(ObjClass class_id);
void DictSetVarPlural(ObjClass class_id);
void DictSetVarClassName(ObjClass class_id, std::string_view name);
void DictSetVarClassCode(ObjClass class_id, std::string_view code);
void ObjSetVarName(const DictObject& object);
void ObjSetVarCode(const DictObject& object);
void ObjSetVarNameCode(const DictObject& object);
// %@MODLNAME%
void ModelSetVarName(const ModelRecord& model);

enum class Context { kWithout, kWith };

// Column "Customer"."Name", or Reference "R" between Table "A" and Table "B".
std::string ObjDescribe(const DictObject& object, Context context);

// Run the text editor. `name` stands in the caption for an object that is being renamed.
void ObjEditDescription(Window owner, DictObject& object, StringId caption,
                        std::optional<std::string_view> name = {});
void ObjEditAnnotation(Window owner, DictObject& object, StringId caption,
                       std::optional<std::string_view> name = {});
// The same on a copy of one of the object's texts, which is left to the caller to store. True
// when it was changed.
[[nodiscard]] bool ObjEditTextCopy(Window owner, const DictObject& object, std::string& text,
                                   StringId caption, std::string_view name);
