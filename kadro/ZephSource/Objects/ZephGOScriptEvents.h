/*
 * Holds the texts by which script events are looked up, for callers of FireScriptEvent and
 * CallScriptEvent. The text, not the constant's name, is what the search in the script class
 * receives, so changing one cuts off the level script handlers written under the old text. The
 * constants are inline, so all sources that include them share one string object for each.
 */
#pragma once
// The names of the script events that game objects fire.

#include <string>

inline const std::string EVENT_AFTER_DESTROY_COMMAND = "AfterDestroyCommand";
inline const std::string EVENT_AFTER_FLASH_COMMAND = "AfterFlashCommand";
inline const std::string EVENT_AFTER_SWITCH_OFF_COMMAND = "AfterSwitchOffCommand";
inline const std::string EVENT_AFTER_SWITCH_ON_COMMAND = "AfterSwitchOnCommand";
// These two texts begin with Command, and the constants follow the same word order.
inline const std::string EVENT_COMMAND_ON_ENTER = "CommandOnEnter";
inline const std::string EVENT_COMMAND_ON_LEAVE = "CommandOnLeave";
inline const std::string EVENT_DOOR_AFTER_CLOSE_COMMAND = "DoorAfterCloseCommand";
inline const std::string EVENT_DOOR_AFTER_OPEN_COMMAND = "DoorAfterOpenCommand";
inline const std::string EVENT_DOOR_BEFORE_CLOSE_COMMAND = "DoorBeforeCloseCommand";
inline const std::string EVENT_DOOR_BEFORE_OPEN_COMMAND = "DoorBeforeOpenCommand";
inline const std::string EVENT_DOOR_IS_LOCKED_COMMAND = "DoorIsLockedCommand";
inline const std::string EVENT_MOTION_COMMAND = "MotionCommand";
inline const std::string EVENT_ON_FLASH_COMMAND = "OnFlashCommand";
inline const std::string EVENT_ON_HIT_COMMAND = "OnHitCommand";
inline const std::string EVENT_ON_INIT_COMMAND = "OnInitCommand";
inline const std::string EVENT_ON_TOUCH_COMMAND = "OnTouchCommand";
inline const std::string EVENT_PICKUP_COMMAND = "PickupCommand";
inline const std::string EVENT_REPEAT_COMMAND = "RepeatCommand";
// The numbered events and their Chance forms are names of their own. The handler cache compares
// whole texts, so an entry for RepeatCommand never answers for RepeatCommand2.
inline const std::string EVENT_REPEAT_COMMAND_2 = "RepeatCommand2";
inline const std::string EVENT_REPEAT_COMMAND_2_CHANCE = "RepeatCommand2Chance";
inline const std::string EVENT_REPEAT_COMMAND_3 = "RepeatCommand3";
inline const std::string EVENT_REPEAT_COMMAND_3_CHANCE = "RepeatCommand3Chance";
// Plural in both the constant and the text, unlike the singular Command in the other names.
inline const std::string EVENT_ROTATE_COMMANDS = "RotateCommands";
inline const std::string EVENT_START_COMMAND = "StartCommand";
inline const std::string EVENT_STOP_COMMAND = "StopCommand";
inline const std::string EVENT_SWITCH_OFF_COMMAND = "SwitchOffCommand";
inline const std::string EVENT_SWITCH_ON_COMMAND = "SwitchOnCommand";
inline const std::string EVENT_ON_PLAYER_DEATH_COMMAND = "OnPlayerDeathCommand";
inline const std::string EVENT_ON_PLAYER_RESPAWN_COMMAND = "OnPlayerRespawnCommand";
