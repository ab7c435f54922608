/*
 * Sets the shared text variables that messages are expanded with, and puts an object into words.
 * The variables hold the last values set, so a setter has to run just before its message is
 * expanded. Those for a name or code set the class and articles first, so that these agree with
 * the object.
 */
#include "model/message_vars.h"

#include <fmt/core.h>

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/classes.h"
#include "model/model.h"
#include "res/model/classes.h"

namespace {

// Sets @THE, and @CTHE to the same word with a capital.
void SetArticle(const std::string& variable, StringId string) {
  std::string word = StrLoadRes(string);
  TextVarSet("@" + variable, word);
  // An empty word has no first character to change, so it is stored as it is.
  if (!word.empty()) word.front() = CharUpper(word.front());
  TextVarSet("@C" + variable, word);
}

}  // namespace

void DictSetVarClass(ObjClass class_id) {
  const DictClassDesc* desc = DictFindClass(class_id);
  TextVarSet("@CLSSNAME", DictGetClassName(class_id));
  // A class without a description gets the article "a".
  SetArticle("ONE", desc && desc->vowel ? str::kArticleAn : str::kArticleA);
  SetArticle("THE", str::kArticleThe);
  SetArticle("THIS", str::kArticleThis);
  TextVarSet("@OFTHE", StrLoadRes(str::kArticleOfThe));
  TextVarSet("@NEW", StrLoadRes(str::kArticleNew));
  TextVarSet("@CURR", StrLoadRes(str::kArticleCurrent));
}

void DictSetVarPlural(ObjClass class_id) { TextVarSet("@PLURAL", DictGetClassPlural(class_id)); }

void DictSetVarClassName(ObjClass class_id, std::string_view name) {
  DictSetVarClass(class_id);
  TextVarSet("@OBJTNAME", name);
}

void DictSetVarClassCode(ObjClass class_id, std::string_view code) {
  DictSetVarClass(class_id);
  TextVarSet("@OBJTCODE", code);
}

void ObjSetVarName(const DictObject& object) { DictSetVarClassName(object.Class(), object.Name()); }

void ObjSetVarCode(const DictObject& object) { DictSetVarClassCode(object.Class(), object.Code()); }

void ObjSetVarNameCode(const DictObject& object) {
  ObjSetVarName(object);
  TextVarSet("@OBJTCODE", object.Code());
}

void ModelSetVarName(const ModelRecord& model) { TextVarSet("@MODLNAME", model.Name()); }

std::string ObjDescribe(const DictObject& object, Context context) {
  // Only a link described with its context has ends to show. The ends are described without
  // theirs, which stops the recursion after one level.
  const DictLink* link = context == Context::kWith ? object.AsLink() : nullptr;
  const DictObject* first = link ? link->First() : nullptr;
  const DictObject* second = link ? link->Second() : nullptr;

  std::string text = ObjGetClassName(object) + " ";
  // A link with a first end only is named through it, as a column through its table.
  if (first && !second) text += fmt::format("\"{}\".", first->Name());
  text +=
      object.Name().empty() ? fmt::format(" #{}", object.id) : fmt::format("\"{}\"", object.Name());
  if (first && second) {
    text += StrLoadRes(str::kDescribeBetween) + ObjDescribe(*first, Context::kWithout) +
            StrLoadRes(str::kDescribeAnd) + ObjDescribe(*second, Context::kWithout);
  }
  return text;
}
