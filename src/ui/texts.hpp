// Every text the interface can draw, as English/Chinese pairs. The font step and the glyph list both read
// this file, so a Chinese character used anywhere on screen must be written here and nowhere else. A
// binding slot in braces ("{a}") is a button of a prompt: see ui/prompts.hpp.
#pragma once

#include <array>

struct Text {
    const char *en = "";
    const char *zh = "";
};

// Tip lines spoken by Vuv in the toast, indexed by the game's message.
inline constexpr std::array<Text, 10> TIPS{{
    {"Hold {a} to fire. {y} finds your mark!", "按住 {a} 连射，按 {y} 转向敌人！"},
    {"Hit a charging core for a critical!", "趁核心蓄力时命中，打出暴击！"},
    {"Press {x} to send their shots back!", "能量满了按 {x}，弹幕原路奉还！"},
    {"Mail secured! Catch your breath.", "信件到手！歇口气。"},
    {"The Zedud Erada! Save your pulse.", "王冠乌贼来了！留好潮汐反弹。"},
    {"Special delivery!", "原件奉还！"},
    {"Grab a letter to heal!", "快去捡信件回血！"},
    {"Watch the flanks!", "小心两侧的援兵！"},
    {"Letter recovered! HP +18", "找回信件！体力 +18"},
    {"Shield up! {x} returns its volley.", "护盾开启！等弹幕靠近按 {x} 反弹！"},
}};

// The tip that warns of low health gets the danger accent.
inline constexpr unsigned LOW_HEALTH_TIP = 6;

inline constexpr std::array<Text, 3> ROUTE_LABELS{{
    {"Sunlit Quay", "晴湾码头"},
    {"Mango Port", "芒果货港"},
    {"Star Reef", "星光礁"},
}};

// In-play frame.
inline constexpr Text BOSS_SHIELD{"SHIELD   /   RETURN WITH {x}", "护盾开启   /   {x} 反弹"};
inline constexpr Text BOSS_NAME{"ZEDUD ERADA", "王冠乌贼"};
inline constexpr Text GAUGE_PULSE{"{x}   Pulse", "{x}   反弹"};
inline constexpr Text GAUGE_TIDE{"{x}   Tide", "{x}   潮汐"};
inline constexpr Text GAUGE_DASH{"{b}   Dash", "{b}   冲刺"};
inline constexpr const char *CHAIN_FORMAT = "x%d  CHAIN";
inline constexpr const char *TOAST_SPEAKER = "VUV";

// Home.
inline constexpr std::array<Text, 3> HOME_MENU{{
    {"Start shift", "开始派送"},
    {"Field guide", "操作指南"},
    {"Quit", "退出游戏"},
}};
inline constexpr const char *HOME_TAG = "P I P   /   A I R M A I L";
inline constexpr const char *LOGO_TOP = "CORVANE";
inline constexpr const char *LOGO_BOTTOM = "RELAY";
inline constexpr const char *LOGO_CHINESE = "柯凡信使";
inline constexpr const char *HOME_BEST_FORMAT = "BEST  %06d";
inline constexpr Text HOME_HINT{"{a}   Confirm      {select}   中文", "{a}   确认       {select}   English"};

// The story card shared by Guide, Perk, Lost and Won.
inline constexpr const char *CARD_HEADER = "VUV    /    CORVANE";
inline constexpr Text TITLE_GUIDE{"Field guide", "派送指南"};
inline constexpr Text TITLE_PERK{"Route clear!", "航线畅通！"};
inline constexpr Text TITLE_WON{"Mail delivered!", "全数送达！"};
inline constexpr Text TITLE_LOST{"Lost at sea", "落水啦！"};

struct GuideRow {
    const char *key = "";
    Text action{};
};

inline constexpr std::array<GuideRow, 7> GUIDE_ROWS{{
    {"{dpad}", {"Walk / turn", "前进、后退和转向"}},
    {"{l1} / {r1}", {"Strafe", "左右平移"}},
    {"{a} / {r2}", {"Hold to fire", "按住连射"}},
    {"{b}", {"Dash", "踏浪冲刺"}},
    {"{y}", {"Face a threat", "转向最近的敌人"}},
    {"{x} / {l2}", {"Tide pulse", "满能量反弹"}},
    {"{start}", {"Pause / audio", "暂停和声音设置"}},
}};
inline constexpr Text GUIDE_STICKS{"Sticks move and aim.", "左摇杆移动，右摇杆瞄准。"};
// On the keyboard the walking keys are in the rows above; only the look keys are left to tell.
inline constexpr Text GUIDE_LOOK_KEYS{"{right_stick_up} / {right_stick_down}   aim up and down.",
                                      "{right_stick_up} / {right_stick_down}   上下瞄准。"};
inline constexpr Text GUIDE_LETTERS{"Collect letters to heal.", "拾取信件可以恢复体力。"};
inline constexpr Text GUIDE_FOOTER{"{a}   Start shift       {b}   Back", "{a}   开始派送       {b}   返回"};

struct Gift {
    Text name{};
    Text effect{};
};

// Indexed stage * 2 + choice; gift 3 is Jet fins, which the dash gauge reads.
inline constexpr std::array<Gift, 4> GIFTS{{
    {{"Rapid tide", "连潮"}, {"Fire 40% faster", "射速提升 40%"}},
    {{"Shell vest", "贝壳护甲"}, {"Gain 40 max HP", "体力上限增加 40"}},
    {{"High tide", "涨潮"}, {"Stronger waves and returns", "反弹和冲击伤害提升"}},
    {{"Jet fins", "飞鱼鳍"}, {"Shorter dash cooldown", "冲刺冷却大幅缩短"}},
}};
inline constexpr std::array<Text, 2> PERK_PROMPTS{{
    {"Pick a parcel, partner!", "搭档，挑个包裹吧！"},
    {"Last stop, Star Reef!", "下一站，星光礁！"},
}};
inline constexpr Text PERK_FOOTER{"{a}   Equip and sail", "{a}   选择并出发"};

inline constexpr Text RESULT_WON{"Just in time for sunrise!", "刚好赶在日出前送到了！"};
inline constexpr Text RESULT_LOST{"I'll dry the letters.", "我来烘干信件，再试一次吧！"};
inline constexpr Text LETTERS_WORD{"LETTERS", "封信件"};
inline constexpr const char *RESULT_BEST_FORMAT = "BEST    %06d";
inline constexpr Text RETRY_ROUTE{"Retry route", "重试本关"};
inline constexpr Text BACK_TO_PORT{"Back to port", "返回港口"};

// Pause.
inline constexpr Text PAUSE_TITLE{"PAUSED", "暂停派送"};
inline constexpr std::array<Text, 5> PAUSE_ROWS{{
    {"Resume", "继续"},
    {"Music", "音乐"},
    {"SFX", "音效"},
    {"Shake & rumble", "震动反馈"},
    {"Back to port", "返回港口"},
}};
inline constexpr Text TOGGLE_ON{"    ON", "    开"};
inline constexpr Text TOGGLE_OFF{"    OFF", "    关"};
inline constexpr Text PAUSE_FOOTER{"{a}   Select       {b}   Resume", "{a}   选择       {b}   继续"};
