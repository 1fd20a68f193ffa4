// The hosting and joining actions of the Game Hosting Menu's "Host a game!" button and of the
// join window's "Connect to game host by IP!" button (HostGameFunction and JoinGameByIPFunction,
// declared with the input dispatch's services), with the fields they read.
#pragma once

#include <string>

// What the Game Hosting Menu holds.
struct GameHostingFields
{
    std::string name;
    std::string password;
    // The seat pull-down's choice, "2" to "10".
    std::string seats = "2";
    // The port field; 25710 when it holds no number.
    std::string port;
    bool isAdvertised = false;
    bool isAdvertiseEnabled = false;
    bool isUsingProxy = false;
};

// What the join window holds.
struct JoinGameFields
{
    std::string address;
    std::string port;
    std::string password;
};

// The fields the two buttons read. Least form: the hosting and join windows arrive with the
// screens; until then their fields are kept here.
GameHostingFields& GetGameHostingFields();
JoinGameFields& GetJoinGameFields();

// The port a port field names: its number when it is one from 1 to 65535, else the default game
// port 25710.
int ReadGamePortField(const std::string& text);
// The seat count the seat pull-down names: 2 to 10, else 2.
int ReadSeatChoice(const std::string& text);
