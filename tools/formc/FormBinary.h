// Writers of "UI/uiform.bin", "UI/uicontrol.bin" and "gameaction.bin" in the layouts their
// readers document (Classes/quillCore/UIFormDataReader.h, UIControlDataReader.h,
// ActionDataManager.h). Writers refuse (false, with a reason) what the readers would refuse, so a
// compiled file always reads back whole.
#pragma once

#include <string>
#include <vector>

#include "quillCore/ActionTemplate.h"
#include "quillCore/UIFormData.h"

namespace formc {

bool writeFormFile(const std::vector<qc::UIFormData>& forms, std::vector<unsigned char>& out, std::string& error);
bool writeControlFile(const std::vector<qc::UIFormData>& forms, std::vector<unsigned char>& out, std::string& error);
bool writeActionFile(const std::vector<qc::ActionTemplate>& templates, std::vector<unsigned char>& out,
                     std::string& error);

} // namespace formc
