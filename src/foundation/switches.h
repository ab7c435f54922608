// The features that a build switches on or off. To turn some from their usual values, configure
// with -DKELVA_TURN="sub_models;synonyms". A test sets them: CfgSwitches().sub_models = true.
#pragma once

struct BuildSwitches {
  bool english;           // the texts that are built into the code; else French
  bool keep_marked_rows;  // readers keep the rows of objects that were created and then deleted
  bool sub_models;
  bool synonyms;  // several symbols for one object
  bool ext_attributes;
  bool pref_options;       // the "Confirm Delete" preference
  bool full_dialogs;       // the full preferences and report parameters
  bool phys_opt_fallback;  // an object without physical options shows those of the DBMS
  bool rpt_table_source;   // the "Source" part of a report's table card
  bool pb_extensions;
};

BuildSwitches& CfgSwitches();

inline bool CfgIsEnglish() { return CfgSwitches().english; }
inline bool CfgKeepMarkedRows() { return CfgSwitches().keep_marked_rows; }
inline bool CfgSubModels() { return CfgSwitches().sub_models; }
inline bool CfgSynonyms() { return CfgSwitches().synonyms; }
inline bool CfgExtAttributes() { return CfgSwitches().ext_attributes; }
inline bool CfgPrefOptions() { return CfgSwitches().pref_options; }
inline bool CfgFullDialogs() { return CfgSwitches().full_dialogs; }
inline bool CfgPhysOptFallback() { return CfgSwitches().phys_opt_fallback; }
inline bool CfgRptTableSource() { return CfgSwitches().rpt_table_source; }
inline bool CfgPbExtensions() { return CfgSwitches().pb_extensions; }

// While this is set, saving a model remembers neither its directory nor it as a recent file.
bool CfgGetQuietSave();
void CfgSetQuietSave(bool quiet);
