#pragma once

#include <string>

// The texts of an exported results file: its column headers, the names of
// its fixed sheets and the kind of each row, as GBK bytes.
namespace ExportTexts {

const std::string& PrizeColumn(); // 奖项
const std::string& PlaceColumn(); // 名次
const std::string& NameColumn();  // 姓名
const std::string& TimeColumn();  // 时间
const std::string& KindColumn();  // 类别 (CSV only: it holds every sheet in one table)

const std::string& PrizeWinner();  // 中奖
const std::string& ExtraWinner();  // 加抽: also the name of the extra-draw sheet
const std::string& AbsentWinner(); // 缺席: also the name of the absent sheet

// A sheet for a prize without a name.
const std::string& UnnamedPrize(); // 未命名奖项

// The workbook library's reason, in the show's words.
// Neither the temporary folder nor the target's has a name the workbook
// library can open.
std::string NoFolderForWorkbook();
std::string WorkbookNotWritten(const std::string& detail);

} // namespace ExportTexts
