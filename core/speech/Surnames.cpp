#include "speech/Surnames.h"

#include "base/Gbk.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace Surnames {
namespace {

// Compound surnames. The readings were measured with the voice: without them
// 长孙 is read chang2 sun1, 令狐 ling4 hu2, 澹台 dan4 tai2, 尉迟 wei4 chi2,
// 单于 dan1 yu2, 万俟 wan4 si4, 皇甫 with a toneless fu, 子车 zi5 che1, and 拓跋
// loses its rhythm (跋 read twice). The others the voice reads right.
// 乐正 is left out: 乐 has two surname readings, and 乐 + a given name 正…
// is likelier than the rare compound.
constexpr Surname kCompound[] = {
    {"长孙", "zhang3 sun1"},
    {"令狐", "ling2 hu2"},
    {"澹台", "tan2 tai2"},
    {"尉迟", "yu4 chi2"},
    {"单于", "chan2 yu2"},
    {"万俟", "mo4 qi2"},
    {"皇甫", "huang2 fu3"},
    {"子车", "zi3 ju1"},
    {"拓跋", "tuo4 ba2"},
    {"欧阳", ""},
    {"司马", ""},
    {"上官", ""},
    {"诸葛", ""},
    {"东方", ""},
    {"公孙", ""},
    {"慕容", ""},
    {"宇文", ""},
    {"司徒", ""},
    {"司空", ""},
    {"夏侯", ""},
    {"轩辕", ""},
    {"钟离", ""},
    {"闻人", ""},
    {"独孤", ""},
    {"南宫", ""},
    {"公冶", ""},
    {"宗政", ""},
    {"濮阳", ""},
    {"淳于", ""},
    {"太叔", ""},
    {"申屠", ""},
    {"公羊", ""},
    {"赫连", ""},
    {"呼延", ""},
    {"端木", ""},
    {"百里", ""},
    {"东郭", ""},
    {"西门", ""},
    {"第五", ""},
    {"仲孙", ""},
    {"叔孙", ""},
    {"漆雕", ""},
    {"壤驷", ""},
    {"公良", ""},
    {"巫马", ""},
    {"鲜于", ""},
    {"闾丘", ""},
    {"亓官", ""},
    {"司寇", ""},
    {"颛孙", ""},
    {"谷梁", ""},
    {"梁丘", ""},
    {"左丘", ""},
    {"东门", ""},
    {"公西", ""},
    {"羊舌", ""},
    {"微生", ""},
    {"宰父", ""},
};

// Single surnames the voice reads with another of the character's readings,
// measured: 单 dan1, 曾 ceng2, 解 jie3, 仇 chou2, 查 cha2, 翟 di2, 区 qu1, 朴
// pu3, 覃 tan2, 任 ren4, 华 hua2, 宁 ning2, 燕 yan4, 薄 bao2, 都 dou1, 那 na4,
// 重 zhong4, 种 zhong3, 秘 mi4, 员 yuan2, 过 guo4, 召 zhao4, 黑 hei1, 能
// neng2, 繁 fan2, 蔚 wei4, 粘 zhan1, 折 zhe2, 祭 ji4, 蕃 po1, 句 ju4, 相
// xiang1, 藏 cang2, 角 jiao3, 占 zhan4, 么 me, 洗 xi3, 便 bian4, 钭 dou3, 佴
// er4, and 戚 without its tone. Surnames with two readings in use (乐 yue4 and
// le4, 盖 ge3 and gai4, 纪 ji3 and ji4, 朝, 隗, 郇, 颉, 宓) are left as the voice
// reads them; an operator who knows the person writes the reading in 读音.txt.
constexpr Surname kPolyphonic[] = {
    {"单", "shan4"}, {"曾", "zeng1"}, {"解", "xie4"},   {"仇", "qiu2"},   {"查", "zha1"},
    {"査", "zha1"},  {"翟", "zhai2"}, {"区", "ou1"},    {"朴", "piao2"},  {"覃", "qin2"},
    {"任", "ren2"},  {"华", "hua4"},  {"宁", "ning4"},  {"燕", "yan1"},   {"薄", "bo2"},
    {"都", "du1"},   {"那", "na1"},   {"重", "chong2"}, {"种", "chong2"}, {"秘", "bi4"},
    {"员", "yun4"},  {"过", "guo1"},  {"召", "shao4"},  {"黑", "he4"},    {"能", "nai4"},
    {"繁", "po2"},   {"蔚", "yu4"},   {"粘", "nian2"},  {"折", "she2"},   {"祭", "zhai4"},
    {"蕃", "pi2"},   {"句", "gou1"},  {"相", "xiang4"}, {"藏", "zang4"},  {"角", "jue2"},
    {"占", "zhan1"}, {"么", "yao1"},  {"洗", "xian3"},  {"便", "pian2"},  {"钭", "tou3"},
    {"佴", "nai4"},  {"戚", "qi1"},
};

// Common single surnames the voice reads right, about the four hundred most
// frequent: enough to tell a name from a department or a city in a list line.
constexpr std::string_view kCommon =
    "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭肖田董袁潘于蒋蔡余"
    "杜叶程苏魏吕丁沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付傅方白邹孟熊秦邱江尹薛闫阎段雷侯"
    "龙史陶黎贺顾毛郝龚邵万钱严武戴莫孔向汤常温康施文牛樊葛邢安齐易乔伍庞颜倪庄聂章"
    "鲁岳殷詹申欧耿关兰焦俞左柳甘祝包尚符舒阮柯纪梅童凌毕季裴霍涂成苗谷盛曲翁冉骆蓝"
    "路游辛靳管柴蒙鲍喻祁蒲房滕屈饶牟艾尤阳时穆农司卓古吉缪简车项连芦麦褚娄窦岑景党"
    "宫费卜冷晏席卫米柏宗瞿桂全佟应臧闵苟邬边卞姬师和栾隋商刁沙荣巫寇桑郎甄丛仲虞敖"
    "巩明佘池麻苑迟邝官封谈匡鞠惠荆乐冀郁胥南班储原栗楚鄢劳谌奚皮粟冼蔺楼盘满闻位厉"
    "伊仝郜海阚花权强帅屠豆盖练廉禹井祖漆巴丰支卿国狄平计索宣晋初门云容敬来扈晁芮普"
    "阙浦戈伏鹿邸雍辜羊阿乌母裘亓修邰赫杭况宿鲜印逯隆茹萧钮戎暴弓谯年苍衡嵇邴沃眭厍"
    "逄訾竺寿步郦植檀揭鄂危贝幸缑庹乜弭郇隗宓颉朝尉蓬衣仉禚綦晟钦糜雒琚";

std::string_view firstCharacter(std::string_view text) {
    const Gbk::Utf8Char c = Gbk::decodeUtf8Char(text);
    return text.substr(0, c.length);
}

std::vector<Surname> makeTable() {
    std::vector<Surname> out(std::begin(kCompound), std::end(kCompound));
    out.insert(out.end(), std::begin(kPolyphonic), std::end(kPolyphonic));
    for (std::string_view rest = kCommon; !rest.empty();) {
        const std::string_view one = firstCharacter(rest);
        if (one.empty()) {
            break;
        }
        out.push_back({one, {}});
        rest.remove_prefix(one.size());
    }
    return out;
}

// A compound surname only with a given name after it.
bool startsWith(std::string_view name, const Surname& s) {
    const bool single = firstCharacter(s.characters).size() == s.characters.size();
    return name.substr(0, s.characters.size()) == s.characters &&
           (single || name.size() > s.characters.size());
}

} // namespace

const std::vector<Surname>& All() {
    static const std::vector<Surname> table = makeTable();
    return table;
}

const Surname* AtStartOf(std::string_view utf8Name) {
    // Compound surnames come first in the table, so 长孙 is found before 长.
    for (const Surname& s : All()) {
        if (startsWith(utf8Name, s)) {
            return &s;
        }
    }
    return nullptr;
}

bool IsSurname(std::string_view utf8Text) {
    const Surname* s = AtStartOf(utf8Text);
    if (s && s->characters == utf8Text) {
        return true;
    }
    // A compound surname alone is not a name, so AtStartOf passes it over.
    return std::any_of(std::begin(kCompound), std::end(kCompound),
                       [&](const Surname& c) { return c.characters == utf8Text; });
}

} // namespace Surnames
