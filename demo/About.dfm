object AboutBox: TAboutBox
  Left = 24
  Top = 18
  ActiveControl = OKButton
  BorderStyle = bsDialog
  Caption = 'About TOmbrix'
  ClientHeight = 312
  ClientWidth = 298
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = 'System'
  Font.Style = []
  PixelsPerInch = 96
  Position = poScreenCenter
  TextHeight = 16
  object Kalvane1: TKalvane
    Left = 0
    Top = 0
    Width = 298
    Height = 177
    Align = alTop
    TabOrder = 1
    Anchors = []
    KeepAspect = NoAspect
    StretchControls = False
    StretchFonts = False
    object Panel1: TPanel
      Left = 8
      Top = 8
      Width = 281
      Height = 121
      BevelInner = bvRaised
      BevelOuter = bvLowered
      TabOrder = 0
      object ProgramIcon: TImage
        Left = 8
        Top = 8
        Width = 65
        Height = 57
        Picture.Data = {
          424D760200000000000076000000280000002000000020000000010004000000
          000000020000130B0000130B0000000000000000000000000000000080000080
          00000080800080000000800080008080000080808000C0C0C0000000FF0000FF
          000000FFFF00FF000000FF00FF00FFFF0000FFFFFF0000000000000000000000
          000000000000033333333333333333333333333333300BBBBBBBBBBBBBBBBBBB
          BBBBBBBBBB300B300000000000000000000000000B300B304444444444444444
          444444440B300B304449999999999999999994440B300B304444444444444444
          444444440B300B304944444444444444444444940B300B304944449999999999
          994444940B300B304944444444444444444444940B300B3049449444BBBBBBBB
          444944940B300B304944944444444444444944940B300B30494494B444444444
          4B4944940B300B30494494B4444BB4444B4944940B300B30494494B444444444
          4B4944940B300B30494494B44B4FF4B44B4944940B300B30494494B44B4FF4B4
          4B4944940B300B30494494B4444444444B4944940B300B30494494B4444BB444
          4B4944940B300B30494494B4444444444B4944940B300B304944944444444444
          444944940B300B3049449444BBBBBBBB444944940B300B304944444444444444
          444444940B300B304944449999999999994444940B300B304944444444444444
          444444940B300B304444444444444444444444440B300B304449999999999999
          999994440B300B304444444444444444444444440B300B300000000000000000
          000000000B300B333333333333333333333333333B300BBBBBBBBBBBBBBBBBBB
          BBBBBBBBBB3000000000000000000000000000000000}
        Stretch = True
        IsControl = True
      end
      object ProductName: TLabel
        Left = 88
        Top = 16
        Width = 146
        Height = 19
        Caption = 'TOmbrix for C++'
        Font.Color = clBlack
        Font.Height = -16
        Font.Name = 'Times New Roman'
        Font.Style = [fsBold, fsItalic]
        ParentFont = False
        IsControl = True
      end
      object Version: TLabel
        Left = 120
        Top = 48
        Width = 72
        Height = 13
        Caption = 'Version 1.00'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        IsControl = True
      end
      object Copyright: TLabel
        Left = 24
        Top = 80
        Width = 240
        Height = 26
        Alignment = taCenter
        Caption = 'Written for this demonstration, 2026. Free to use, change and share.'
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        ParentFont = False
        WordWrap = True
        IsControl = True
      end
    end
  end
  object OKButton: TBitBtn
    Left = 111
    Top = 138
    Width = 77
    Height = 27
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    TabOrder = 0
    OnClick = OKButtonClick
    Kind = bkOK
    Margin = 2
    Spacing = -1
    IsControl = True
  end
  object Panel2: TPanel
    Left = 0
    Top = 177
    Width = 298
    Height = 135
    Align = alClient
    Alignment = taLeftJustify
    BevelInner = bvLowered
    BevelWidth = 2
    TabOrder = 2
    object Memo1: TMemo
      Left = 4
      Top = 4
      Width = 290
      Height = 127
      Align = alClient
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      Lines.Strings = (
        #9#9'TOmbrix'
        ''
        'TOmbrix brings a bitmap onto the screen,'
        'or takes it off, through one of twenty-one'
        'animated transitions, one frame on every'
        'tick of its own timer.'
        ''
        'View effects: the picture explodes from'
        'its centre, or zooms into view.'
        ''
        'Hide effects: the picture implodes or'
        'zooms away, and what lay beneath it'
        'shows again.'
        ''
        'Wipes: from the left, the right, the top'
        'or the bottom, the picture rolls, slides'
        'or stretches into place.'
        ''
        'Curtains: the picture opens from both'
        'sides, or from top and bottom.'
        ''
        'EffectRate: percent of the picture each'
        'frame adds. EffectDelay: time between'
        'frames, in units of 10 ms. Both may change'
        'while a transition runs; Busy tells when'
        'it has ended.'
        ''
        'The main window plays every effect in'
        'turn whenever it is resized or Redraw is'
        'pressed. Its control panel is elastic:'
        'labels, scroll bars and button keep their'
        'proportions as the window changes size.')
      ParentFont = False
      ReadOnly = True
      ScrollBars = ssVertical
      TabOrder = 0
      WantTabs = True
    end
  end
end
