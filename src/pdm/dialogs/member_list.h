// The second list of the index and alternate-key dialogs: the columns of the current index or key,
// its owner, in their order. Each row stands for a member, the link from the owner to a column.
// Members are made at once; their order and their deletion wait for Apply.
#pragma once

#include "model/physical.h"
#include "ui/lists/data_list.h"

struct MemberControls {
  int list;
  int name;
  int code;
  int create;
  int modify;
  int remove;
  int choose;
};

class MemberList {
 public:
  // A derived list may have more columns after these. The layout that heads it names them all.
  enum Column { kPosition, kName, kCode, kFirstExtra };

  MemberList(DictTable& table, ObjClass member_class, const MemberControls& controls);
  virtual ~MemberList() = default;

  virtual void Attach(Window dialog);
  // Forgets the rows and shows those of `owner`, which is null for a row without an object.
  void Load(DictLink* owner);
  // The owner has just been made, and has no members.
  void SetOwner(DictLink& owner) { owner_ = &owner; }
  // Asks about what is typed in the fields, and stores the list. False stores nothing.
  [[nodiscard]] bool Apply();
  // Destroys the members made since the last Load or Apply.
  void Discard();
  bool IsChanged() const { return DataTblDlgAnyChanged(list); }

  // Whether the button makes members, for which the owner has to exist.
  bool NeedsOwner(int control) const;
  virtual void OnClicked(int control);
  void OnSelected(int control);
  void EnableControls(bool has_owner_row);

 protected:
  virtual DictLink& NewMember(DictLink& owner, DictColumn& column) = 0;
  // Fills the extra cells.
  virtual void FillRow(DataTblRow&, const DictLink& /*member*/) {}
  virtual void OnDeleting(DictLink& /*member*/) {}
  // The current row, or that there is none, has been put into the fields.
  virtual void OnRowShown() {}
  virtual void OnChoosing() {}
  virtual bool CheckFields() { return true; }
  // Replaces the current member by one for the column in the fields, at the end of the list.
  virtual bool Modify();

  DataTblList list;

 private:
  DictColumn* ColumnOfFields(const DataTblRow* own);
  bool Create();
  void Choose();
  void Add(DictColumn& column);
  DataTblRow& AppendRow(DictLink& member);
  bool SettleTypedValues();
  void ShowCurrent();
  void UpdateButtons();

  DictTable& table_;
  ObjClass member_class_;
  MemberControls controls_;
  Handle<DictLink> owner_;
};
